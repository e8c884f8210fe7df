#!/bin/sh
# Makes the EXIF fixtures in the folder given as $1: small JPEG files whose tags exiftool writes,
# in both byte orders, and files without EXIF.
set -eu
out=$1
mkdir -p "$out"
cd "$out"

vips black base.v 64 48 --bands 3
vips linear base.v colour.v "1 1 1" "40 90 160"
# vips would add an EXIF block of its own; strip keeps these files bare.
vips jpegsave colour.v plain.jpg --strip
vips colourspace colour.v grey.v b-w
vips jpegsave grey.v grey_progressive.jpg --interlace --strip
vips jpegsave colour.v thumb.jpg --Q 50 --strip
rm -f base.v colour.v grey.v

# Little-endian, with the direct exposure values.
cp plain.jpg intel.jpg
exiftool -q -n -overwrite_original -ExifByteOrder=II \
  '-Make=Testcam Industries' '-Model=TC-9000 Mark II' -Orientation=6 \
  -XResolution=300 -YResolution=300 -ResolutionUnit=2 -ExifVersion=0231 \
  '-DateTimeOriginal=2024:05:06 07:08:09' -ExposureTime=0.004 -FNumber=2.8 -ExposureProgram=2 \
  -ISO=100 -CompressedBitsPerPixel=4 -BrightnessValue=5.5 -ExposureCompensation=-0.7 \
  -SubjectDistance=3.5 -MeteringMode=5 -LightSource=1 -ExifIFD:Flash=9 -FocalLength=35 \
  -FocalPlaneXResolution=3000 -FocalPlaneResolutionUnit=2 \
  -ExifImageWidth=3000 -ExifImageHeight=2000 intel.jpg

# Big-endian, with only the APEX exposure values, a Latin-1 maker name and a thumbnail
# directory (reached through the next-directory link) that repeats the resolution tags.
cp plain.jpg motorola.jpg
exiftool -q -n -overwrite_original -ExifByteOrder=MM -charset exif=latin \
  '-Make=Müller Optik' -Model=M2 -Orientation=3 \
  -XResolution=120 -YResolution=100 -ResolutionUnit=3 -ExifVersion=0220 \
  '-DateTimeOriginal=1999:12:31 23:59:59' -ShutterSpeedValue=0.015625 -ApertureValue=2.828427 \
  -ExposureProgram=3 -ISO=40 -MeteringMode=2 -LightSource=3 -ExifIFD:Flash=16 -FocalLength=6.5 \
  -FocalPlaneXResolution=1000 -FocalPlaneResolutionUnit=3 \
  -ExifImageWidth=500 -ExifImageHeight=400 \
  '-ThumbnailImage<=thumb.jpg' -IFD1:XResolution=72 -IFD1:YResolution=72 \
  -IFD1:ResolutionUnit=2 motorola.jpg
