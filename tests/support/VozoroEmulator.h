#pragma once

// One Vozoro service emulator per test program, for tests of the network code.
//
// A test that talks to the emulator derives its fixture from EmulatorTest: the
// first such fixture registers a GoogleTest environment that starts the
// emulator (free loopback ports, a throw-away CA) before the first test and
// stops it after the last. Every EmulatorTest resets the emulator before it
// runs and fails when the emulator recorded a fault of its own during the
// test; the environment fails the program when any test's run produced one.
//
// The control port is reached with libcurl directly, never through the code
// under test, so a fault in that code cannot hide itself.

#include <gtest/gtest.h>

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <string>

namespace VireoTest
{
    // The static key the emulator is started with.
    constexpr const char* EmulatorKeyId = "AKIDVIREOTEST";
    constexpr const char* EmulatorSecret = "vireo/test+secret=";
    constexpr const char* EmulatorRegion = "us-east-1";

    // What one control-port call answered; status 0 when no answer came.
    struct ControlReply
    {
        long status = 0;
        std::string body;
        std::string error;
    };

    class VozoroEmulator
    {
    public:
        // The running emulator; only valid inside an EmulatorTest.
        static VozoroEmulator& Get();

        // Port of a listener by its name ("api", "streaming", "sts", "imds",
        // "proxy", "mismatch", "control"); 0 for an unknown name.
        std::uint16_t Port(const std::string& in_listener) const;

        // "https://127.0.0.1:<port>" or "http://..." for the plain listeners.
        std::string Url(const std::string& in_listener) const;

        const std::string& CaFile() const { return m_caFile; }
        pid_t ProcessId() const { return m_pid; }

        // A call to the control port: in_method "GET" or "POST", in_body JSON.
        ControlReply Control(const std::string& in_method,
                             const std::string& in_path,
                             const std::string& in_body = std::string()) const;

        // Emulator faults counted since the last reset, over every listener;
        // -1 when the statistics could not be read.
        std::int64_t FaultsSinceReset() const;

        // Back to the seed: journal, knobs, executions, statistics.
        bool Reset(std::string& out_error) const;

    private:
        friend class VozoroEmulatorEnvironment;

        pid_t m_pid = -1;
        std::string m_directory;
        std::string m_caFile;
        std::map<std::string, std::uint16_t> m_ports;
    };

    // Base fixture of every test that talks to the emulator.
    class EmulatorTest : public testing::Test
    {
    protected:
        void SetUp() override;
        void TearDown() override;

        VozoroEmulator& Emulator() { return VozoroEmulator::Get(); }
    };
}
