#ifndef VIREO_TESTS_ENGINEMESSAGEFILES_H
#define VIREO_TESTS_ENGINEMESSAGEFILES_H

// The texts of the message files the driver reads (beside its library), so
// that a test expects what the files say rather than a copy of it.

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "EngineDriverFolder.h"

namespace EngineDriverTests
{
    // The entry of the key in the engine's or the front end's message file:
    // its text and native error code; "" and -1 when neither has it.
    struct MessageEntry
    {
        std::string m_text;
        long m_nativeCode = -1;
    };

    inline MessageEntry MessageOf(const std::string& in_key)
    {
        MessageEntry entry;
        for (const char* file : { "en-US/SQLEngineMessages.xml", "en-US/ODBCMessages.xml" })
        {
            std::ifstream in(EngineDriverFolder::LibraryFolder() + file);
            std::stringstream whole;
            whole << in.rdbuf();
            const std::string text = whole.str();
            const std::string::size_type key = text.find("Key=\"" + in_key + "\"");
            const std::string::size_type start = (std::string::npos == key) ? key : text.find('>', key);
            const std::string::size_type end =
                (std::string::npos == start) ? start : text.find("</Error>", start);
            if (std::string::npos != end)
            {
                const std::string attributes = text.substr(key, start - key);
                const std::string::size_type code = attributes.find("NativeErrorCode=\"");
                if (std::string::npos != code)
                {
                    entry.m_nativeCode = std::stol(attributes.substr(code + 17));
                }
                entry.m_text = text.substr(start + 1, end - start - 1);
                return entry;
            }
        }
        return entry;
    }

    inline std::string MessageText(const std::string& in_key)
    {
        return MessageOf(in_key).m_text;
    }

    // A pattern of the key's text rendered with the parameters: "%n%" stands
    // for the n-th of them, or for any text where fewer are given.
    inline std::regex MessagePattern(const std::string& in_key, const std::vector<std::string>& in_params)
    {
        static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
        static const std::regex slot("%([0-9]+)%");
        const std::string text = MessageText(in_key);
        std::string pattern;
        std::sregex_iterator at(text.begin(), text.end(), slot);
        std::string::size_type done = 0;
        for (; at != std::sregex_iterator(); ++at)
        {
            pattern += std::regex_replace(text.substr(done, at->position() - done), special, R"(\$&)");
            const std::size_t number = std::stoul((*at)[1].str());
            pattern += (number <= in_params.size())
                           ? std::regex_replace(in_params[number - 1], special, R"(\$&)")
                           : std::string(".+");
            done = at->position() + at->length();
        }
        pattern += std::regex_replace(text.substr(done), special, R"(\$&)");
        return std::regex(".*" + pattern + "$");
    }
}

#endif
