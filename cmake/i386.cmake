# Builds the same tree for 32-bit i386 with clang (-m32, over GCC's multilib
# runtime) and the i386 development packages.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
# SSE2 arithmetic so that floating-point rounding matches x86_64.
set(CMAKE_C_FLAGS_INIT "-m32 -msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-m32 -msse2 -mfpmath=sse")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m32")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-m32")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-m32")
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/i386-linux-gnu/pkgconfig:/usr/share/pkgconfig")
set(CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu)
# Some kernels here run no 32-bit binaries: there the tests run under the
# user-mode emulator, which supports fork (gtest's default death-test style)
# but not re-exec of the test program. Where the kernel runs them, they run
# as a user's 32-bit application would, several times faster.
if(NOT DEFINED VIREO_I386_RUNS_NATIVELY)
  set(vireo_probe ${CMAKE_BINARY_DIR}/CMakeFiles/vireo-i386-probe)
  file(WRITE ${vireo_probe}.c "int main(void) { return sizeof(void*) == 4 ? 0 : 1; }\n")
  execute_process(COMMAND ${CMAKE_C_COMPILER} -m32 ${vireo_probe}.c -o ${vireo_probe}
                  RESULT_VARIABLE vireo_probe_built OUTPUT_QUIET ERROR_QUIET)
  set(vireo_probe_ran 1)
  if(vireo_probe_built EQUAL 0)
    execute_process(COMMAND ${vireo_probe} RESULT_VARIABLE vireo_probe_ran OUTPUT_QUIET ERROR_QUIET)
  endif()
  if(vireo_probe_ran EQUAL 0)
    set(VIREO_I386_RUNS_NATIVELY ON CACHE BOOL "The kernel runs the i386 test programs without an emulator")
  else()
    set(VIREO_I386_RUNS_NATIVELY OFF CACHE BOOL "The kernel runs the i386 test programs without an emulator")
  endif()
endif()
if(NOT VIREO_I386_RUNS_NATIVELY)
  find_program(VIREO_QEMU_I386 qemu-i386 REQUIRED)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VIREO_QEMU_I386})
endif()
