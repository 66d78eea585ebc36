#ifndef VIREO_SQLENGINE_PSLIMITCHECKER_H
#define VIREO_SQLENGINE_PSLIMITCHECKER_H

#include <set>

#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace RUR
{
    class IConnection;
}

namespace SQLEngine
{
    class PSNonTerminalParseNode;

    // The connection's limits on statements and its reserved words, checked
    // for one parse while the statement is scanned and parsed.
    //
    // A limit of 0 means none, except for the identifier length, which is
    // always enforced. With ignore-limits set only the identifier length is
    // read and checked, and no word is reserved. A broken limit raises
    // SESqlErrorException with the engine error of the check (42000); the
    // value must exceed the limit, equal passes. Lengths of const char* texts
    // count UTF-8 bytes, those of wide strings UTF-16 code units.
    class PSLimitChecker
    {
    public:
        // Reads the limits (and, unless ignoring limits, the reserved words)
        // from the connection's properties; their read errors pass.
        PSLimitChecker(RUR::IConnection* in_connection, bool in_parseVendorStrings,
                       bool in_ignoreLimits);

        // The same limits, words and flags, with the counters at 0: a nested
        // statement counts on its own.
        PSLimitChecker(const PSLimitChecker& in_other);

        ~PSLimitChecker();

        // The five counters back to 0; at the start of every statement.
        void Reset();

        // Whether the scanner may answer the vendor-string escape openers.
        bool GetParseVendorStrings() const
        {
            return m_parseVendorStrings;
        }

        const PSLimitChecker& GetParserLimits() const
        {
            return *this;
        }

        // Parameters: the text, then the limit.
        void CheckMaxIdentifierLen(const char* in_identifier);
        void CheckMaxCharLiteralLen(const char* in_literal);
        void CheckMaxBinaryLiteralLen(const char* in_literal);
        void CheckMaxUserNameLen(const char* in_userName);
        void CheckMaxCursorNameLen(const char* in_cursorName);
        void CheckMaxCatalogNameLen(const Support::vireo_wstring& in_name);
        void CheckMaxSchemaNameLen(const Support::vireo_wstring& in_name);
        void CheckMaxTableNameLen(const Support::vireo_wstring& in_name);
        void CheckMaxColumnNameLen(const Support::vireo_wstring& in_name);
        void CheckMaxProcedureNameLen(const Support::vireo_wstring& in_name);

        // Parameter: the limit.
        void CheckMaxStatementLen(vireo_uint32 in_length);
        void CheckMaxIndexSize(vireo_uint32 in_size);
        void CheckMaxRowSize(vireo_uint32 in_size);
        void CheckMaxColumnsInSelect(vireo_uint16 in_count);
        void CheckMaxColumnsInOrderBy(vireo_uint16 in_count);
        void CheckMaxColumnsInGroupBy(vireo_uint16 in_count);
        void CheckMaxColumnsInTable(vireo_uint16 in_count);
        void CheckMaxColumnsInIndex(vireo_uint16 in_count);
        void CheckMaxTablesInSelect(vireo_uint16 in_count);

        // Each adds one to its counter (over the whole statement, subqueries
        // included) and checks the new count.
        void IncrementSelectListColumnsCount();
        void IncrementOrderByColumnsCount();
        void IncrementGroupByColumnsCount();
        void IncrementTableColumnsCount();
        void IncrementTablesInSelectCount();

        // "ReservedKeywordUsed" with the word as written when its upper case
        // is among the reserved words.
        void CheckKeywordViolation(const Support::vireo_wstring& in_word);

        // Whether the connection can return values from the statement of a
        // return escape, by RUR_CONN_RETURN_ESCAPE_CLAUSE as it is now: HYC00
        // "REC..." errors when not; SEInvalidParseTreeException for a
        // statement kind that has no return values.
        void CheckReturnEscape(PSNonTerminalParseNode& in_returnEscape);

    private:
        PSLimitChecker& operator=(const PSLimitChecker&) = delete;

        void InitializeLimits(bool in_ignoreLimits);

        void TokenizeKeywords();

        // Whether a limit-checked count or size (not the identifier length)
        // is in force.
        bool IsEnforced(vireo_uint32 in_limit) const
        {
            return !m_ignoreLimits && (0 != in_limit);
        }

        Support::vireo_wstring m_keywords;

        vireo_uint32 m_maxBinaryLiteralLen;
        vireo_uint32 m_maxCharLiteralLen;
        vireo_uint32 m_maxIndexSize;
        vireo_uint32 m_maxRowSize;
        vireo_uint32 m_maxStatementLen;

        vireo_uint16 m_maxCatalogNameLen;
        vireo_uint16 m_maxColumnNameLen;
        vireo_uint16 m_maxColumnsInGroupBy;
        vireo_uint16 m_maxColumnsInIndex;
        vireo_uint16 m_maxColumnsInOrderBy;
        vireo_uint16 m_maxColumnsInSelect;
        vireo_uint16 m_maxColumnsInTable;
        vireo_uint16 m_maxCursorNameLen;
        vireo_uint16 m_maxIdentifierLen;
        vireo_uint16 m_maxProcedureNameLen;
        vireo_uint16 m_maxSchemaNameLen;
        vireo_uint16 m_maxTableNameLen;
        vireo_uint16 m_maxTablesInSelect;
        vireo_uint16 m_maxUserNameLen;

        // Upper case, as TokenizeKeywords made them.
        std::set<Support::vireo_wstring> m_keywordSet;

        RUR::IConnection* m_connection;

        vireo_uint16 m_selectListColumnsCount;
        vireo_uint16 m_orderByColumnsCount;
        vireo_uint16 m_groupByColumnsCount;
        vireo_uint16 m_tableColumnsCount;
        vireo_uint16 m_tablesInSelectCount;

        bool m_parseVendorStrings;
        bool m_ignoreLimits;
    };
}
}

#endif
