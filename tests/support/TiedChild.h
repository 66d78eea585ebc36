#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace VireoTest
{
    // Starts a helper process (an emulator, a fake server, a program under
    // test) that ends when the test program ends, however it ends: killed,
    // aborted or crashed, the kernel sends the child in_endSignal, so no
    // server outlives the program that started it.
    //
    // in_arguments[0] is searched in PATH when it names no folder. The
    // child's standard input and output are /dev/null; its standard error
    // goes to in_stderrPath, or stays the program's own when that is empty.
    // in_environment ("NAME=value") is added to the program's environment,
    // replacing a variable of the same name. Returns the child's process id,
    // or -1 with out_error. The child's CPU time and its threads' waits for a
    // core count in every BoundTimer's allowance (RunDelayLedger).
    //
    // The signal is sent when the thread that started the child ends: start
    // children from the thread that runs the tests.
    pid_t StartTiedChild(const std::vector<std::string>& in_arguments,
                         const std::string& in_stderrPath,
                         int in_endSignal,
                         std::string& out_error,
                         const std::vector<std::string>& in_environment = {});
}
