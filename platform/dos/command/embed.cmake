# Writes the bytes of INPUT (COMMAND.COM) as the C++ source OUTPUT that gives them to DOS.
file(READ ${INPUT} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE ${OUTPUT}
     "// Generated from COMMAND.ASM by platform/dos/command/embed.cmake.\n"
     "#include \"platform/dos/command/command_com.h\"\n\n"
     "namespace pc::dos {\nnamespace {\nconstexpr uint8_t kBytes[] = {${bytes}};\n}  // namespace\n\n"
     "std::span<const uint8_t> command_com() { return kBytes; }\n\n}  // namespace pc::dos\n")
