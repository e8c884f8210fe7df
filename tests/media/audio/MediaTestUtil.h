#pragma once
#include <cstdint>
#include <string>
#include <vector>

class AudioDecoderModule;

std::string Fixture(const std::string& name);
// Every byte a module hands out for the file, read in blocks of blockBytes.
std::vector<std::uint8_t> DecodeAll(AudioDecoderModule& module, std::size_t blockBytes = 65536);
std::vector<std::int16_t> AsSamples(const std::vector<std::uint8_t>& bytes);
// Runs a command line and returns its standard output.
std::string RunCommand(const std::string& command);
// RMS of interleaved stereo 16-bit samples over frames [first, first + count).
double StereoRms(const std::vector<std::int16_t>& samples, std::size_t first, std::size_t count);
std::vector<std::uint8_t> ReadFileBytes(const std::string& path);
