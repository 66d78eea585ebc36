/*
 * Records what ODBCEscaper hands to its replacer, so that tests can check both the calls and the
 * rewritten text. Rewrite converts the statement from UTF-8 and passes it to Apply with a
 * RecordingReplacer. That replacer stores each call as UTF-8 strings and returns a tag built from
 * the same arguments. Call has equality and a printer, so that whole lists of calls can be
 * compared and shown by GoogleTest.
 */
#ifndef VIREO_TESTS_ODBCESCAPERTESTHELPERS_H
#define VIREO_TESTS_ODBCESCAPERTESTHELPERS_H

#include <ostream>
#include <string>
#include <vector>

#include "Support/ODBCEscaper.h"

namespace ODBCEscaperTestHelpers
{
    using Vireo::Support::ODBCEscaper;
    using Vireo::Support::vireo_wstring;

    inline vireo_wstring W(const std::string& in_utf8)
    {
        return vireo_wstring::CreateFromUTF8(in_utf8);
    }

    // One replacer call as it arrived.
    struct Call
    {
        ODBCEscaper::ESC_TYPE m_type;
        std::vector<std::string> m_arguments;

        bool operator==(const Call& in_other) const
        {
            return (m_type == in_other.m_type) && (m_arguments == in_other.m_arguments);
        }
    };

    // GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
    // Call. The brackets keep an empty argument visible, as in "([a], [])".
    inline void PrintTo(const Call& in_call, std::ostream* out_stream)
    {
        *out_stream << ODBCEscaper::GetTypeName(in_call.m_type) << "(";
        for (size_t i = 0; i < in_call.m_arguments.size(); ++i)
        {
            *out_stream << (i ? ", " : "") << "[" << in_call.m_arguments[i] << "]";
        }
        *out_stream << ")";
    }

    // Records every call and answers with a tag: «FN|UCASE|name», and «?»
    // for a marker (whose list is the enclosing clause's, not its own).
    class RecordingReplacer : public ODBCEscaper::IReplacer
    {
    public:
        vireo_wstring operator()(ODBCEscaper::ESC_TYPE in_type,
                                 std::vector<vireo_wstring>& io_arguments) override
        {
            Call call{in_type, {}};
            std::string tag = "\xC2\xAB";
            tag += (ODBCEscaper::PARAM == in_type) ? "?" : ODBCEscaper::GetTypeName(in_type);
            for (const vireo_wstring& argument : io_arguments)
            {
                // A null argument is recorded as "<null>", which keeps it apart from an empty one,
                // recorded as "".
                call.m_arguments.push_back(argument.IsNull() ? "<null>" : argument.GetAsUTF8());
                if (ODBCEscaper::PARAM != in_type)
                {
                    tag += "|" + call.m_arguments.back();
                }
            }
            tag += "\xC2\xBB";
            m_calls.push_back(call);
            return W(tag);
        }

        size_t CountOf(ODBCEscaper::ESC_TYPE in_type) const
        {
            size_t count = 0;
            for (const Call& call : m_calls)
            {
                count += (call.m_type == in_type) ? 1 : 0;
            }
            return count;
        }

        // In order of arrival. Nothing here clears the list, so a replacer used for a second
        // Rewrite still holds the calls of the first.
        std::vector<Call> m_calls;
    };

    // The statement rewritten with a fresh recording replacer.
    inline std::string Rewrite(ODBCEscaper& io_escaper, const std::string& in_sql,
                               RecordingReplacer& io_replacer)
    {
        return io_escaper.Apply(io_replacer, W(in_sql)).GetAsUTF8();
    }
}

#endif
