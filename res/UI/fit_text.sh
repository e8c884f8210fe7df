# Sourced by the bitmap scripts. The largest point size, at most the given one, at which a text
# fits a width: a longer translation shrinks to its button instead of running off it.
fit_pointsize() { # font pointsize width text
    local size=$2
    while [ "$size" -gt 6 ] &&
        [ "$(convert -font "$1" -pointsize "$size" label:"$4" -format %w info:)" -gt "$3" ]; do
        size=$((size - 1))
    done
    echo "$size"
}
