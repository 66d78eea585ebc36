#ifndef VIREO_RUR_EXECUTEDSQLINFO_H
#define VIREO_RUR_EXECUTEDSQLINFO_H

#include <utility>

#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace RUR
{
    // The kind of statement that produced a result: the text and code that
    // the diagnostics header reports as the dynamic function. Results hand
    // out references to the constants below, which live as long as the
    // library.
    class ExecutedSQLInfo
    {
    public:
        // The unknown statement: code 0 and the null text, the same as a
        // zero-filled object.
        ExecutedSQLInfo() : m_dynamicFunctionCode(0)
        {
        }

        // The text is moved in, not copied.
        ExecutedSQLInfo(vireo_int16 in_dynamicFunctionCode,
                        Support::vireo_wstring in_dynamicFunction) :
            m_dynamicFunctionCode(in_dynamicFunctionCode),
            m_dynamicFunction(std::move(in_dynamicFunction))
        {
        }

        ExecutedSQLInfo(const ExecutedSQLInfo& in_other) = default;

        ExecutedSQLInfo& operator=(const ExecutedSQLInfo& in_other) = default;

        ~ExecutedSQLInfo();

        static const ExecutedSQLInfo ALTER_DOMAIN;
        static const ExecutedSQLInfo ALTER_TABLE;
        static const ExecutedSQLInfo CREATE_ASSERTION;
        static const ExecutedSQLInfo CREATE_CHARACTER_SET;
        static const ExecutedSQLInfo CREATE_COLLATION;
        static const ExecutedSQLInfo CREATE_INDEX;
        static const ExecutedSQLInfo CREATE_TABLE;
        static const ExecutedSQLInfo CREATE_VIEW;
        static const ExecutedSQLInfo SELECT_CURSOR;
        static const ExecutedSQLInfo DYNAMIC_DELETE_CURSOR;
        static const ExecutedSQLInfo DELETE_WHERE;
        static const ExecutedSQLInfo CREATE_DOMAIN;
        static const ExecutedSQLInfo DROP_ASSERTION;
        static const ExecutedSQLInfo DROP_CHARACTER_SET;
        static const ExecutedSQLInfo DROP_COLLATION;
        static const ExecutedSQLInfo DROP_DOMAIN;
        static const ExecutedSQLInfo DROP_INDEX;
        static const ExecutedSQLInfo DROP_SCHEMA;
        static const ExecutedSQLInfo DROP_TABLE;
        static const ExecutedSQLInfo DROP_TRANSLATION;
        static const ExecutedSQLInfo DROP_VIEW;
        static const ExecutedSQLInfo GRANT;
        static const ExecutedSQLInfo INSERT;
        static const ExecutedSQLInfo CALL;
        static const ExecutedSQLInfo REVOKE;
        static const ExecutedSQLInfo CREATE_SCHEMA;
        static const ExecutedSQLInfo CREATE_TRANSLATION;
        static const ExecutedSQLInfo DYNAMIC_UPDATE_CURSOR;
        static const ExecutedSQLInfo UPDATE_WHERE;
        // ODBC has no code of its own for an upsert: it carries UPDATE_WHERE's.
        static const ExecutedSQLInfo UPSERT;
        // Valid before any static initialiser runs.
        static const ExecutedSQLInfo UNKNOWN_STATEMENT;

        vireo_int16 m_dynamicFunctionCode;
        Support::vireo_wstring m_dynamicFunction;
    };
}
}

#endif
