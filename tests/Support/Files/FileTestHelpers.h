#ifndef VIREO_TESTS_FILETESTHELPERS_H
#define VIREO_TESTS_FILETESTHELPERS_H

#include <cstdarg>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "Support/ErrorException.h"
#include "Support/FileHandler.h"

namespace FileTestHelpers
{
    // A fresh directory under /tmp, removed with its contents at the end.
    class TempDir
    {
    public:
        TempDir()
        {
            char pattern[] = "/tmp/vireo_filesXXXXXX";
            const char* made = mkdtemp(pattern);
            EXPECT_NE(nullptr, made);
            m_path = (nullptr != made) ? made : "/tmp";
        }

        ~TempDir()
        {
            const std::string command = "chmod -R u+rwx '" + m_path + "' && rm -rf '" + m_path + "'";
            if (0 != system(command.c_str()))
            {
                ADD_FAILURE() << "could not remove " << m_path;
            }
        }

        std::string Path(const std::string& in_name) const { return m_path + "/" + in_name; }

        std::string m_path;
    };

    // Runs in the working directory given; restores the old one. The test
    // programs' own working directory is shared by every test process of
    // the build.
    class WorkingDirectory
    {
    public:
        explicit WorkingDirectory(const std::string& in_path)
        {
            EXPECT_NE(nullptr, getcwd(m_saved, sizeof(m_saved)));
            EXPECT_EQ(0, chdir(in_path.c_str()));
        }
        ~WorkingDirectory() { EXPECT_EQ(0, chdir(m_saved)); }

    private:
        WorkingDirectory(const WorkingDirectory&) = delete;
        WorkingDirectory& operator=(const WorkingDirectory&) = delete;

        char m_saved[4096];
    };

    inline void WriteFileText(const std::string& in_path, const std::string& in_text)
    {
        std::ofstream out(in_path, std::ios::binary | std::ios::trunc);
        out << in_text;
    }

    inline std::string ReadFileText(const std::string& in_path)
    {
        std::ifstream in(in_path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The lines of a text, each without its newline; a last line without one
    // is left out.
    inline std::vector<std::string> SplitLines(const std::string& in_text)
    {
        std::vector<std::string> lines;
        size_t start = 0;
        for (size_t end; std::string::npos != (end = in_text.find('\n', start)); start = end + 1)
        {
            lines.push_back(in_text.substr(start, end - start));
        }
        return lines;
    }

    inline bool Exists(const std::string& in_path)
    {
        struct stat64 status;
        return 0 == lstat64(in_path.c_str(), &status);
    }

    // Writes one line through the handler, throwing on failure to open.
    inline bool WriteLine(Vireo::Support::FileHandler& io_handler, const char* in_format, ...)
        __attribute__((format(printf, 2, 3)));

    inline bool WriteLine(Vireo::Support::FileHandler& io_handler, const char* in_format, ...)
    {
        va_list args;
        va_start(args, in_format);
        const bool written = io_handler.WriteFormattedLine(in_format, args, true);
        va_end(args);
        return written;
    }

    // The key and parameters of a thrown ErrorException as "key(p1|p2...)".
    inline std::string Describe(const Vireo::Support::ErrorException& in_exception)
    {
        std::string text = in_exception.GetMessageKeyOrText().GetAsUTF8() + "(";
        const std::vector<Vireo::Support::vireo_wstring>& params = in_exception.GetMessageParams();
        for (size_t i = 0; i < params.size(); ++i)
        {
            text += (0 == i ? "" : "|") + params[i].GetAsUTF8();
        }
        return text + ")";
    }

    // What an action threw: Describe of a keyed error, the text of an
    // assertion, "none" when nothing was thrown.
    inline std::string ThrownBy(const std::function<void()>& in_action)
    {
        try
        {
            in_action();
        }
        catch (const Vireo::Support::ErrorException& e)
        {
            return Describe(e);
        }
        catch (const std::runtime_error& e)
        {
            return e.what();
        }
        return "none";
    }
}

#endif
