# Flip the bytecode's word-size flag (byte 4), as a build for the other VM has it.
string(MD5 main "Lua/Main.lua")
execute_process(COMMAND python3 -c
    "import sys; p=sys.argv[1]; b=bytearray(open(p,'rb').read()); b[4]^=0x08; open(p,'wb').write(b)"
    ${pkg}/${main}.ast COMMAND_ERROR_IS_FATAL ANY)
