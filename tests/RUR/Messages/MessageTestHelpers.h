/*
 * Sets up the surroundings that message lookups need: a temporary directory, a logger that records
 * its calls, and a driver that names that directory as its location. The fixture installs the
 * driver as the singleton for the length of one test. Tests then write XML message files with File
 * and Write, run lookups against them, and count the logged calls by prefix.
 */
#ifndef VIREO_TESTS_RUR_MESSAGETESTHELPERS_H
#define VIREO_TESTS_RUR_MESSAGETESTHELPERS_H

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>

#include "RUR/IDriver.h"
#include "RUR/RURDriverSingleton.h"
#include "Support/VireoSettingReader.h"
#include "Support/Exceptions/ExceptionTestFakes.h"
#include "Support/Files/FileTestHelpers.h"
#include "support/TestDriver/InstallableDriverFacts.h"

namespace MessageTestHelpers
{
    // A driver whose library lies in a given directory.
    class FakeDriver : public Vireo::RUR::IDriver
    {
    public:
        FakeDriver(const std::string& in_location, Vireo::Support::ILogger& in_log) :
            m_location(Vireo::Support::vireo_wstring::CreateFromUTF8(in_location)), m_log(in_log)
        {
        }

        const Vireo::Support::vireo_wstring& GetDriverLocation() override { return m_location; }

        Vireo::Support::SharedPtr<Vireo::Support::IMessageSource> GetMessageSource() override
        {
            return Vireo::Support::SharedPtr<Vireo::Support::IMessageSource>();
        }

        Vireo::Support::ILogger* GetDriverLog() override { return &m_log; }

        Vireo::Support::AttributeData* GetProperty(Vireo::RUR::RURDriverPropertyKey in_key) override
        {
            // The installable facts are asked first, and the base class answers just the keys they
            // don't hold.
            Vireo::Support::AttributeData* value = m_facts.Find(in_key);
            return (nullptr != value) ? value : IDriver::GetProperty(in_key);
        }

    private:
        Vireo::Support::vireo_wstring m_location;
        Vireo::Support::ILogger& m_log;
        Vireo::TestDriver::InstallableDriverFacts m_facts;
    };

    // A temporary driver directory with a driver installed over it and its
    // log capturing warnings; "ERRORMESSAGESPATH" is cleared around it.
    class MessageFixture : public ::testing::Test
    {
    protected:
        // The trailing slash makes the location a directory prefix to which file names can be
        // appended.
        MessageFixture() :
            m_log(Vireo::Support::LOG_WARNING), m_driver(m_dir.m_path + "/", m_log)
        {
            Vireo::Support::VireoSettingReader::SetSetting("ERRORMESSAGESPATH", "");
            Vireo::RUR::RURDriverSingleton::SetInstance(&m_driver, 0);
        }

        ~MessageFixture() override
        {
            // The singleton holds a plain pointer to m_driver, so it is cleared here, before the
            // members are destroyed.
            Vireo::RUR::RURDriverSingleton::SetInstance(nullptr, 0);
            Vireo::Support::VireoSettingReader::SetSetting("ERRORMESSAGESPATH", "");
        }

        // Writes a file under the driver directory, making subdirectories.
        std::string Write(const std::string& in_relative, const std::string& in_text)
        {
            // Each slash after the first character ends one directory to make.
            // "alt/en-US/TQMessages.xml" makes "alt" and then "alt/en-US", parents first. The
            // result of mkdir is ignored because the directory may exist from an earlier call.
            std::string::size_type slash = 0;
            while (std::string::npos != (slash = in_relative.find('/', slash + 1)))
            {
                mkdir(m_dir.Path(in_relative.substr(0, slash)).c_str(), 0755);
            }
            FileTestHelpers::WriteFileText(m_dir.Path(in_relative), in_text);
            return m_dir.Path(in_relative);
        }

        // A message file of one package.
        static std::string File(const std::string& in_package, const std::string& in_errors)
        {
            // The caller passes just the opening Package tag; its closing tag is added here.
            return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Messages>\n" + in_package +
                   "\n" + in_errors + "</Package>\n</Messages>\n";
        }

        size_t CountCalls(const std::string& in_prefix) const
        {
            size_t count = 0;
            for (const std::string& call : m_log.m_calls)
            {
                // A call shorter than the prefix compares as unequal, so it is not counted.
                count += (0 == call.compare(0, in_prefix.size(), in_prefix)) ? 1 : 0;
            }
            return count;
        }

        // Declaration order matters: the driver is built from the directory's path and the logger,
        // so both must come before it.
        FileTestHelpers::TempDir m_dir;
        ExceptionTestFakes::FakeLogger m_log;
        FakeDriver m_driver;
    };
}

#endif
