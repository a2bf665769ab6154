# Writes a C header that holds the bytes of INPUT as the array kFloorDocument.
# Usage: cmake -DINPUT=document.json -DOUTPUT=floor_document.h -P embed_document.cmake
file(READ "${INPUT}" bytes HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}"
     "/* Generated from ${INPUT}; do not edit. */\n"
     "static const unsigned char kFloorDocument[] = {\n${bytes}\n};\n")
