/*
 * Defines the contract between the program and the disc module: a table of function pointers that
 * starts with a version number. The functions are listed once, in a macro, and the list is
 * expanded three times: into pointer types, into the table's members, and in the module's source
 * into the addresses that fill them. As all three come from one list, their order and types agree
 * within a build. A new function therefore takes one more X line and a rebuild of both program and
 * module. Callers get the table from the exported entry function and call the libraries through
 * its members.
 */
#pragma once
#include <cdio/cdio.h>
#include <cdio/logging.h>
#include <cdio/mmc.h>
#include <libburn/libburn.h>
#include <libisofs/libisofs.h>

// The disc libraries' functions the program calls, each as X(scope, name). libburn declares its
// interface inside namespace burn when built as C++.
#define VI_DISC_FUNCTIONS(X)                                                                                           \
    X(burn::, burn_initialize)                                                                                         \
    X(burn::, burn_finish)                                                                                             \
    X(burn::, burn_msgs_set_severities)                                                                                \
    X(burn::, burn_drive_scan_and_grab)                                                                                \
    X(burn::, burn_drive_release)                                                                                      \
    X(burn::, burn_drive_info_free)                                                                                    \
    X(burn::, burn_drive_get_status)                                                                                   \
    X(burn::, burn_drive_cancel)                                                                                       \
    X(burn::, burn_drive_get_drive_role)                                                                               \
    X(burn::, burn_drive_set_speed)                                                                                    \
    X(burn::, burn_drive_get_write_speed)                                                                              \
    X(burn::, burn_drive_wrote_well)                                                                                   \
    X(burn::, burn_disc_get_status)                                                                                    \
    X(burn::, burn_disc_get_profile)                                                                                   \
    X(burn::, burn_disc_erasable)                                                                                      \
    X(burn::, burn_disc_erase)                                                                                         \
    X(burn::, burn_disc_create)                                                                                        \
    X(burn::, burn_disc_add_session)                                                                                   \
    X(burn::, burn_disc_write)                                                                                         \
    X(burn::, burn_disc_free)                                                                                          \
    X(burn::, burn_session_create)                                                                                     \
    X(burn::, burn_session_add_track)                                                                                  \
    X(burn::, burn_session_free)                                                                                       \
    X(burn::, burn_track_create)                                                                                       \
    X(burn::, burn_track_define_data)                                                                                  \
    X(burn::, burn_track_set_source)                                                                                   \
    X(burn::, burn_track_free)                                                                                         \
    X(burn::, burn_source_free)                                                                                        \
    X(burn::, burn_write_opts_new)                                                                                     \
    X(burn::, burn_write_opts_set_perform_opc)                                                                         \
    X(burn::, burn_write_opts_set_simulate)                                                                            \
    X(burn::, burn_write_opts_set_underrun_proof)                                                                      \
    X(burn::, burn_write_opts_set_multi)                                                                               \
    X(burn::, burn_write_opts_auto_write_type)                                                                         \
    X(burn::, burn_write_opts_free)                                                                                    \
    X(::, iso_init)                                                                                                    \
    X(::, iso_finish)                                                                                                  \
    X(::, iso_set_msgs_severities)                                                                                     \
    X(::, iso_image_new)                                                                                               \
    X(::, iso_image_unref)                                                                                             \
    X(::, iso_image_get_root)                                                                                          \
    X(::, iso_image_set_volume_id)                                                                                     \
    X(::, iso_image_set_volset_id)                                                                                     \
    X(::, iso_image_set_publisher_id)                                                                                  \
    X(::, iso_image_set_data_preparer_id)                                                                              \
    X(::, iso_image_set_application_id)                                                                                \
    X(::, iso_image_create_burn_source)                                                                                \
    X(::, iso_tree_set_follow_symlinks)                                                                                \
    X(::, iso_tree_add_new_dir)                                                                                        \
    X(::, iso_tree_add_new_node)                                                                                       \
    X(::, iso_write_opts_new)                                                                                          \
    X(::, iso_write_opts_set_joliet)                                                                                   \
    X(::, iso_write_opts_set_rockridge)                                                                                \
    X(::, iso_write_opts_free)                                                                                         \
    X(::, cdio_get_devices)                                                                                            \
    X(::, cdio_free_device_list)                                                                                       \
    X(::, cdio_open)                                                                                                   \
    X(::, cdio_destroy)                                                                                                \
    X(::, cdio_get_driver_id)                                                                                          \
    X(::, cdio_get_hwinfo)                                                                                             \
    X(::, cdio_get_first_track_num)                                                                                    \
    X(::, cdio_get_num_tracks)                                                                                         \
    X(::, cdio_get_track_lsn)                                                                                          \
    X(::, cdio_eject_media)                                                                                            \
    X(::, cdio_read_audio_sectors)                                                                                     \
    X(::, mmc_run_cmd)

// The types of the table's entries, named after the functions.
namespace disc_function {
// The operand of decltype is not evaluated, so naming a function here creates no reference for the
// linker to resolve; including this header does not by itself require linking the libraries. For
// X(::, cdio_destroy) the line becomes an alias cdio_destroy for the type of &::cdio_destroy. The
// type is taken from the library's own header, so a changed signature there reaches the table by
// recompiling, with no prototype to copy by hand.
#define VI_DISC_FUNCTION_TYPE(scope, name) using name = decltype(&scope name);
// The aliases need a namespace of their own because they carry the functions' names: at global
// scope an alias cdio_open would clash with the function cdio_open that libcdio declares. The
// first argument of each entry says where the function is declared, burn:: or the global scope,
// and a wrong scope or a misspelt name fails to compile at this expansion.
VI_DISC_FUNCTIONS(VI_DISC_FUNCTION_TYPE)
#undef VI_DISC_FUNCTION_TYPE
} // namespace disc_function

// The disc libraries, from a module loaded at run time. The module exports one C function, named
// by kDiscModuleEntry, that returns this table; both are built together, so the version only
// catches a stale module file. The functions are the libraries' own, with their rules.
struct DiscModuleApi {
    // Stays the first member, so it lies at offset zero whatever follows. A module built from a
    // different function list still has its version in the same place, which allows a comparison
    // before relying on any of the pointers, whose positions depend on the list.
    int version;
// Each member takes the function's own name, so Disc().cdio_open(...) reads like the direct call.
// The type has to be qualified with disc_function, since the plain name would find the library's
// function or the member itself instead of a type. The members have no default values; the table
// is an aggregate that the module fills by position.
#define VI_DISC_FUNCTION_MEMBER(scope, name) disc_function::name name;
    // Order matters here: the module's initialiser gives the version, then the addresses in list
    // order, then the log level pointer. A member added by hand needs its value at the same
    // position there. The compiler catches a mismatch only where the types differ:
    // iso_image_set_volume_id and iso_image_set_volset_id have the same type, so swapping those
    // two addresses would compile and set the wrong field of the image.
    VI_DISC_FUNCTIONS(VI_DISC_FUNCTION_MEMBER)
#undef VI_DISC_FUNCTION_MEMBER
    // libcdio's default log level, a variable of the library.
    cdio_log_level_t* cdio_loglevel_default;
};

// Needs a new value whenever the table's layout changes, by a function added, removed or moved, or
// by a changed signature. Each side compiles in its own copy: the module writes it into the table,
// and the program hands it to the loader as the expected version. With the number left alone,
// inserting one function at the top of the list would shift the later pointers by one slot, and an
// older module would then supply the wrong function for a name.
inline constexpr int kDiscModuleApiVersion = 1;
// Must match the exported function's name letter for letter. The compiler does not compare the
// two, so renaming only one still builds and the entry is then not found at run time. The
// function's C linkage keeps its symbol equal to this text, where a C++ name would be mangled.
inline constexpr const char* kDiscModuleEntry = "vi_disc_module_api";
// The module's file name; it lies beside the program.
inline constexpr const char* kDiscModuleFile = "libdisc_module.so";
