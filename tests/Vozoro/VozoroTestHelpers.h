#ifndef VIREO_TESTS_VOZORO_VOZOROTESTHELPERS_H
#define VIREO_TESTS_VOZORO_VOZOROTESTHELPERS_H

// A Vozoro connection over the shared test double of the driver, connected
// through the driver-support base with a connection string of pairs.

#include <gtest/gtest.h>

#include <dirent.h>

#include <memory>
#include <string>

#include "DriverSupport/DSTestHelpers.h"
#include "RUR/RURDriverSingleton.h"
#include "Support/Files/FileTestHelpers.h"
#include "Support/Platform.h"
#include "Vozoro/TQConnection.h"
#include "support/TestDriver/TestDriverControl.h"
#include "support/TestDriver/TestRURDriver.h"

namespace VozoroTestHelpers
{
    using DSTestHelpers::Pairs;

    class Request : public Vireo::RUR::ConnectionSettingsRequest
    {
    public:
        explicit Request(const Pairs& in_pairs) : m_settings(DSTestHelpers::Settings(in_pairs)) {}

        void AddOrUpdateConnectionSetting(const Vireo::Support::vireo_wstring& in_key,
                                          const Vireo::Support::Variant& in_value) override
        {
            m_settings[in_key] = in_value;
        }

        const Vireo::RUR::RURConnSettingRequestMap& GetSettings() const override { return m_settings; }

        bool IsUserInputSetting(const Vireo::Support::vireo_wstring&) const override { return true; }

        void RemoveConnectionSetting(const Vireo::Support::vireo_wstring& in_key) override
        {
            m_settings.erase(in_key);
        }

        bool AreSettingsModifiable() const override { return false; }

        Vireo::RUR::RURConnSettingRequestMap m_settings;
    };

    // The settings every connect of these tests starts from: static keys, no
    // streaming, Glue metadata and no connection test, so that building the
    // service client calls no service.
    inline Pairs BaseSettings()
    {
        return { { "AwsRegion", "us-east-1" },        { "UID", "AKIDBASE" },
                 { "PWD", "base-secret" },           { "UseResultsetStreaming", "0" },
                 { "MetadataRetrievalMethod", "Glue" }, { "ConnectionTest", "0" } };
    }

    // in_base with in_extra laid over it (an empty value in in_extra stays as
    // an empty value; "<remove>" drops the key).
    inline Pairs With(Pairs in_base, const Pairs& in_extra)
    {
        for (const auto& extra : in_extra)
        {
            bool replaced = false;
            for (auto it = in_base.begin(); it != in_base.end(); ++it)
            {
                if (it->first == extra.first)
                {
                    if ("<remove>" == extra.second)
                    {
                        in_base.erase(it);
                    }
                    else
                    {
                        it->second = extra.second;
                    }
                    replaced = true;
                    break;
                }
            }
            if (!replaced && ("<remove>" != extra.second))
            {
                in_base.push_back(extra);
            }
        }
        return in_base;
    }

    // The driver double, an environment and one Vozoro connection, made and
    // torn down with the object.
    class ConnectionHarness
    {
    public:
        ConnectionHarness()
        {
            Vireo::TestDriver::ResetTestDriver();
            Vireo::Support::Platform::InitializePlatform(false, Vireo::Support::Platform::DRIVER);
            m_driver.reset(new Vireo::TestDriver::TestRURDriver());
            Vireo::RUR::RURDriverSingleton::SetInstance(m_driver.get(), 0);
            m_environment.reset(new Vireo::TestDriver::TestRUREnvironment(m_driver.get()));
            NewConnection();
        }

        ~ConnectionHarness()
        {
            m_connection.reset();
            m_environment.reset();
            Vireo::RUR::RURDriverSingleton::SetInstance(nullptr, 0);
            m_driver.reset();
            Vireo::Support::Platform::UninitializePlatform();
        }

        void NewConnection()
        {
            m_connection.reset();
            m_connection.reset(new Vireo::Vozoro::TQConnection(m_environment.get()));
        }

        // Connects with logging into this test's folder at in_logLevel.
        void Connect(const Pairs& in_pairs, const std::string& in_logLevel = "4")
        {
            Request request(With(in_pairs, { { "LogLevel", in_logLevel }, { "LogPath", m_logs.m_path } }));
            m_connection->Connect(request);
        }

        // Everything the connection logs of this test wrote so far.
        std::string LogText() const
        {
            std::string text;
            if (DIR* dir = opendir(m_logs.m_path.c_str()))
            {
                // readdir64: the 32-bit readdir fails on file systems with 64-bit inode numbers.
                while (const dirent64* entry = readdir64(dir))
                {
                    const std::string name = entry->d_name;
                    if (std::string::npos != name.find(".log"))
                    {
                        text += FileTestHelpers::ReadFileText(m_logs.Path(name));
                    }
                }
                closedir(dir);
            }
            return text;
        }

        Vireo::Vozoro::VozoroSettings& Settings() { return m_connection->GetSettings(); }

        FileTestHelpers::TempDir m_logs;
        std::unique_ptr<Vireo::TestDriver::TestRURDriver> m_driver;
        std::unique_ptr<Vireo::TestDriver::TestRUREnvironment> m_environment;
        std::unique_ptr<Vireo::Vozoro::TQConnection> m_connection;
    };

    class VozoroConnectionTest : public testing::Test, public ConnectionHarness
    {
    };
}

#endif
