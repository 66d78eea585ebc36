/*
 * Refuses SQL that goes beyond what the connected data source reports it can take. The constructor
 * reads the limits and reserved words from the connection; after that, the check methods compare a
 * length or count with its limit, and the increment methods keep running counts that must be
 * cleared with Reset before the next statement. An excess leaves as an SESqlErrorException, so a
 * check that returns has passed. CheckReturnEscape works differently: it inspects a parse tree
 * against capability bits that it reads from the connection at each call.
 */
#include "SQLEngine/Parser/PSLimitChecker.h"

#include <cstring>

#include "RUR/IConnection.h"
#include "RUR/RURConnPropertyKey.h"
#include "RUR/RURReturnEscapeFlags.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/AttributeData.h"
#include "Support/LocalizableStringVecBuilder.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    using namespace Vireo::SQLEngine;

    // Moves the parameters out of the builder, which is spent afterwards. The callers pass a local
    // builder and do not get control back, so nothing reads it again.
    [[noreturn]] void ThrowLimitError(SESqlErrorType in_error, LocalizableStringVecBuilder& in_params)
    {
        VIREO_THROW(SESqlErrorException(SESqlError(in_error), std::move(in_params.GetParameters())));
    }

    // A text (its UTF-8 bytes) longer than its limit.
    [[noreturn]] void ThrowTextTooLong(SESqlErrorType in_error, const char* in_text,
                                       vireo_uint32 in_limit)
    {
        LocalizableStringVecBuilder params(2);
        params.AddParameter(in_text, VIREO_NTS, ENC_UTF8).AddParameter(in_limit);
        ThrowLimitError(in_error, params);
    }

    [[noreturn]] void ThrowNameTooLong(SESqlErrorType in_error, const vireo_wstring& in_name,
                                       vireo_uint32 in_limit)
    {
        LocalizableStringVecBuilder params(2);
        params.AddParameter(in_name).AddParameter(in_limit);
        ThrowLimitError(in_error, params);
    }

    [[noreturn]] void ThrowOverLimit(SESqlErrorType in_error, vireo_uint32 in_limit)
    {
        LocalizableStringVecBuilder params(1);
        params.AddParameter(in_limit);
        ThrowLimitError(in_error, params);
    }

    [[noreturn]] void ThrowReturnEscapeRefused(SESqlErrorType in_error)
    {
        VIREO_THROW(SESqlErrorException(SESqlError(in_error)));
    }

    // Counts UTF-8 bytes up to the first NUL, not characters: a name of three letters é is 6 bytes
    // long and breaks a limit of 5. Without the clamp, the cast would keep only the low 32 bits,
    // and a text of 4294967306 bytes would pass as 10.
    vireo_uint32 ByteLength(const char* in_text)
    {
        VIREO_ASSERT(in_text);
        const size_t length = strlen(in_text);
        // A statement is far below 4 GB; a longer text still counts as over
        // every limit.
        return (length > 0xFFFFFFFFu) ? 0xFFFFFFFFu : static_cast<vireo_uint32>(length);
    }

    // Wide names are measured in the units of GetLength, not in UTF-8 bytes, so the same name can
    // have a different length here than in ByteLength.
    vireo_uint32 UnitLength(const vireo_wstring& in_name)
    {
        return static_cast<vireo_uint32>(in_name.GetLength());
    }

    // A single-row insert needs one bit, a multi-row insert two.
    void CheckInsertRows(vireo_uint32 in_mask, vireo_uint32 in_rowCount)
    {
        // Only a count of exactly 1 takes the single-row path. A count of 0 would be judged as a
        // multi-row insert, so the caller asserts beforehand that the value list is not empty.
        if (1 == in_rowCount)
        {
            if (0 == (in_mask & Vireo::RUR::RUR_RC_INSERT_SINGLE_ROWID))
            {
                ThrowReturnEscapeRefused(SE_ERR_REC_SINGLE_VALUE_INSERT_NOT_SUPPORTED);
            }
            return;
        }
        // Both bits of the constant must be present. Testing for a non-zero result would let a
        // source through that offers just one of them.
        const vireo_uint32 needed = Vireo::RUR::RUR_RC_INSERT_MULTIPLE_ROWID;
        if (needed != (in_mask & needed))
        {
            ThrowReturnEscapeRefused(SE_ERR_REC_MULTI_VALUE_INSERT_NOT_SUPPORTED);
        }
    }

    // Sorts the insert by the shape of its second child, the insert list: a flag node is DEFAULT
    // VALUES, otherwise the list's own second child is the source of the rows. A value list with
    // three rows passes 3 to CheckInsertRows and needs the multi-row bits; with one row it needs
    // the single-row bit.
    void CheckInsertReturnEscape(vireo_uint32 in_mask, PSParseNode& in_insert)
    {
        VIREO_ASSERT(2 == in_insert.GetChildCount());
        PSParseNode* insertList = in_insert.GetChild(1);
        // Asserted ahead of the flag test, so a DEFAULT VALUES flag node must report
        // PS_NT_INSERT_LIST as well.
        VIREO_ASSERT(PS_NT_INSERT_LIST == insertList->GetNonTerminalType());
        if (PS_DT_FLAG == insertList->GetDataType())
        {
            // INSERT ... DEFAULT VALUES: one row.
            VIREO_ASSERT(PS_FLAG_DEFAULT == insertList->GetFlagValue());
            CheckInsertRows(in_mask, 1);
            return;
        }
        VIREO_ASSERT(2 == insertList->GetChildCount());
        PSParseNode* source = insertList->GetChild(1);
        if ((PS_DT_PARENT == source->GetDataType()) &&
            (PS_NT_TABLE_VALUE_LIST == source->GetNonTerminalType()))
        {
            VIREO_ASSERT(0 != source->GetChildCount());
            CheckInsertRows(in_mask, source->GetChildCount());
            return;
        }
        // A source that is not a value list is treated as a query. Its rows cannot be counted from
        // the tree, so it has a capability bit of its own.
        if (0 == (in_mask & Vireo::RUR::RUR_RC_INSERT_SELECT_ROWID))
        {
            ThrowReturnEscapeRefused(SE_ERR_REC_INSERT_SELECT_NOT_SUPPORTED);
        }
    }
}

namespace Vireo
{
namespace SQLEngine
{
    // The limits and running counts start at 0. With in_ignoreLimits, only the identifier limit is
    // then read and the keyword set stays empty, so CheckKeywordViolation lets every word pass.
    // The connection is kept and asked again by CheckReturnEscape, so it must still be usable
    // then.
    PSLimitChecker::PSLimitChecker(RUR::IConnection* in_connection, bool in_parseVendorStrings,
                                   bool in_ignoreLimits) :
        m_keywords(vireo_wstring::Empty()),
        m_maxBinaryLiteralLen(0),
        m_maxCharLiteralLen(0),
        m_maxIndexSize(0),
        m_maxRowSize(0),
        m_maxStatementLen(0),
        m_maxCatalogNameLen(0),
        m_maxColumnNameLen(0),
        m_maxColumnsInGroupBy(0),
        m_maxColumnsInIndex(0),
        m_maxColumnsInOrderBy(0),
        m_maxColumnsInSelect(0),
        m_maxColumnsInTable(0),
        m_maxCursorNameLen(0),
        m_maxIdentifierLen(0),
        m_maxProcedureNameLen(0),
        m_maxSchemaNameLen(0),
        m_maxTableNameLen(0),
        m_maxTablesInSelect(0),
        m_maxUserNameLen(0),
        m_connection(in_connection),
        m_selectListColumnsCount(0),
        m_orderByColumnsCount(0),
        m_groupByColumnsCount(0),
        m_tableColumnsCount(0),
        m_tablesInSelectCount(0),
        m_parseVendorStrings(in_parseVendorStrings),
        m_ignoreLimits(in_ignoreLimits)
    {
        VIREO_ASSERT(in_connection);
        InitializeLimits(in_ignoreLimits);
        if (!in_ignoreLimits)
        {
            TokenizeKeywords();
        }
    }

    // Copies the limits and the finished keyword set, so the connection is not queried and the
    // keywords are not split a second time. The running counts start at 0 instead of being copied:
    // a copy made halfway through a statement has counted nothing yet.
    PSLimitChecker::PSLimitChecker(const PSLimitChecker& in_other) :
        m_keywords(in_other.m_keywords),
        m_maxBinaryLiteralLen(in_other.m_maxBinaryLiteralLen),
        m_maxCharLiteralLen(in_other.m_maxCharLiteralLen),
        m_maxIndexSize(in_other.m_maxIndexSize),
        m_maxRowSize(in_other.m_maxRowSize),
        m_maxStatementLen(in_other.m_maxStatementLen),
        m_maxCatalogNameLen(in_other.m_maxCatalogNameLen),
        m_maxColumnNameLen(in_other.m_maxColumnNameLen),
        m_maxColumnsInGroupBy(in_other.m_maxColumnsInGroupBy),
        m_maxColumnsInIndex(in_other.m_maxColumnsInIndex),
        m_maxColumnsInOrderBy(in_other.m_maxColumnsInOrderBy),
        m_maxColumnsInSelect(in_other.m_maxColumnsInSelect),
        m_maxColumnsInTable(in_other.m_maxColumnsInTable),
        m_maxCursorNameLen(in_other.m_maxCursorNameLen),
        m_maxIdentifierLen(in_other.m_maxIdentifierLen),
        m_maxProcedureNameLen(in_other.m_maxProcedureNameLen),
        m_maxSchemaNameLen(in_other.m_maxSchemaNameLen),
        m_maxTableNameLen(in_other.m_maxTableNameLen),
        m_maxTablesInSelect(in_other.m_maxTablesInSelect),
        m_maxUserNameLen(in_other.m_maxUserNameLen),
        m_keywordSet(in_other.m_keywordSet),
        m_connection(in_other.m_connection),
        m_selectListColumnsCount(0),
        m_orderByColumnsCount(0),
        m_groupByColumnsCount(0),
        m_tableColumnsCount(0),
        m_tablesInSelectCount(0),
        m_parseVendorStrings(in_other.m_parseVendorStrings),
        m_ignoreLimits(in_other.m_ignoreLimits)
    {
    }

    PSLimitChecker::~PSLimitChecker()
    {
    }

    // Reads sizes and literal lengths as 32-bit values, name lengths and counts as 16-bit values.
    // A limit added here also needs its starting 0 in the constructor and its own line in the copy
    // constructor, which lists the members one by one.
    void PSLimitChecker::InitializeLimits(bool in_ignoreLimits)
    {
        // Read before the early return because CheckMaxIdentifierLen applies even when the other
        // limits are ignored.
        m_maxIdentifierLen = m_connection->GetProperty(RUR::RUR_CONN_MAX_IDENTIFIER_LEN)->GetUInt16Value();
        if (in_ignoreLimits)
        {
            return;
        }
        auto u16 = [this](RUR::RURConnPropertyKey in_key) {
            return m_connection->GetProperty(in_key)->GetUInt16Value();
        };
        auto u32 = [this](RUR::RURConnPropertyKey in_key) {
            return m_connection->GetProperty(in_key)->GetUInt32Value();
        };
        m_keywords = m_connection->GetProperty(RUR::RUR_CONN_KEYWORDS)->GetWStringValue();
        m_maxBinaryLiteralLen = u32(RUR::RUR_CONN_MAX_BINARY_LITERAL_LEN);
        m_maxCharLiteralLen = u32(RUR::RUR_CONN_MAX_CHAR_LITERAL_LEN);
        m_maxIndexSize = u32(RUR::RUR_CONN_MAX_INDEX_SIZE);
        m_maxRowSize = u32(RUR::RUR_CONN_MAX_ROW_SIZE);
        m_maxStatementLen = u32(RUR::RUR_CONN_MAX_STATEMENT_LEN);
        m_maxCatalogNameLen = u16(RUR::RUR_CONN_MAX_CATALOG_NAME_LEN);
        m_maxColumnNameLen = u16(RUR::RUR_CONN_MAX_COLUMN_NAME_LEN);
        m_maxColumnsInGroupBy = u16(RUR::RUR_CONN_MAX_COLUMNS_IN_GROUP_BY);
        m_maxColumnsInIndex = u16(RUR::RUR_CONN_MAX_COLUMNS_IN_INDEX);
        m_maxColumnsInOrderBy = u16(RUR::RUR_CONN_MAX_COLUMNS_IN_ORDER_BY);
        m_maxColumnsInSelect = u16(RUR::RUR_CONN_MAX_COLUMNS_IN_SELECT);
        m_maxColumnsInTable = u16(RUR::RUR_CONN_MAX_COLUMNS_IN_TABLE);
        m_maxCursorNameLen = u16(RUR::RUR_CONN_MAX_CURSOR_NAME_LEN);
        m_maxProcedureNameLen = u16(RUR::RUR_CONN_MAX_PROCEDURE_NAME_LEN);
        m_maxSchemaNameLen = u16(RUR::RUR_CONN_MAX_SCHEMA_NAME_LEN);
        m_maxTableNameLen = u16(RUR::RUR_CONN_MAX_TABLE_NAME_LEN);
        m_maxTablesInSelect = u16(RUR::RUR_CONN_MAX_TABLES_IN_SELECT);
        m_maxUserNameLen = u16(RUR::RUR_CONN_MAX_USER_NAME_LEN);
    }

    // Splits the comma-separated list once, so that a later lookup needs no parsing. Tokenize
    // moves position along, and the loop ends when it is -1; a null word is skipped. From the list
    // ABS,Top the set receives ABS and TOP.
    void PSLimitChecker::TokenizeKeywords()
    {
        if (m_keywords.IsNull() || m_keywords.IsEmpty())
        {
            return;
        }
        const vireo_wstring comma(L",");
        vireo_int32 position = 0;
        while (-1 != position)
        {
            vireo_wstring word = m_keywords.Tokenize(position, comma);
            if (!word.IsNull())
            {
                // The same locale as CheckKeywordViolation, so that no dotted
                // or dotless i can tell the two apart.
                word.ToUpper(vireo_wstring::US_LOCALE);
                m_keywordSet.insert(word);
            }
        }
    }

    // Clears the running counts but keeps the limits and keywords. Without this call between
    // statements the counts add up: with a limit of 3 select columns, two statements of 2 columns
    // each would reach 4, and the second would be refused.
    void PSLimitChecker::Reset()
    {
        m_selectListColumnsCount = 0;
        m_orderByColumnsCount = 0;
        m_groupByColumnsCount = 0;
        m_tableColumnsCount = 0;
        m_tablesInSelectCount = 0;
    }

    // Unlike the other length checks, this one does not ask IsEnforced, so it also holds for a
    // checker built to ignore limits. A length equal to the limit passes: with a limit of 30, 30
    // bytes are accepted and 31 are refused.
    void PSLimitChecker::CheckMaxIdentifierLen(const char* in_identifier)
    {
        if (ByteLength(in_identifier) > m_maxIdentifierLen)
        {
            ThrowTextTooLong(SE_ERR_MAX_IDENTIFIER_LEN_EXCEEDED, in_identifier, m_maxIdentifierLen);
        }
    }

    // IsEnforced comes first, here and in the checks below, so a text is neither measured nor
    // asserted to be non-null when its limit does not apply. The length is that of the text as
    // passed in, including any quotes the caller has left in it.
    void PSLimitChecker::CheckMaxCharLiteralLen(const char* in_literal)
    {
        if (IsEnforced(m_maxCharLiteralLen) && (ByteLength(in_literal) > m_maxCharLiteralLen))
        {
            ThrowTextTooLong(SE_ERR_MAX_CHAR_LITERAL_LEN_EXCEEDED, in_literal, m_maxCharLiteralLen);
        }
    }

    void PSLimitChecker::CheckMaxBinaryLiteralLen(const char* in_literal)
    {
        if (IsEnforced(m_maxBinaryLiteralLen) && (ByteLength(in_literal) > m_maxBinaryLiteralLen))
        {
            ThrowTextTooLong(SE_ERR_MAX_BINARY_LITERAL_LEN_EXCEEDED, in_literal,
                             m_maxBinaryLiteralLen);
        }
    }

    // User and cursor names arrive as narrow text and are measured in bytes, whereas catalog,
    // schema, table, column and procedure names arrive as wide strings and are measured by
    // UnitLength.
    void PSLimitChecker::CheckMaxUserNameLen(const char* in_userName)
    {
        if (IsEnforced(m_maxUserNameLen) && (ByteLength(in_userName) > m_maxUserNameLen))
        {
            ThrowTextTooLong(SE_ERR_MAX_USER_NAME_LEN_EXCEEDED, in_userName, m_maxUserNameLen);
        }
    }

    void PSLimitChecker::CheckMaxCursorNameLen(const char* in_cursorName)
    {
        if (IsEnforced(m_maxCursorNameLen) && (ByteLength(in_cursorName) > m_maxCursorNameLen))
        {
            ThrowTextTooLong(SE_ERR_MAX_CURSOR_NAME_LEN_EXCEEDED, in_cursorName,
                             m_maxCursorNameLen);
        }
    }

    void PSLimitChecker::CheckMaxCatalogNameLen(const vireo_wstring& in_name)
    {
        if (IsEnforced(m_maxCatalogNameLen) && (UnitLength(in_name) > m_maxCatalogNameLen))
        {
            ThrowNameTooLong(SE_ERR_MAX_CATALOG_NAME_LEN_EXCEEDED, in_name, m_maxCatalogNameLen);
        }
    }

    void PSLimitChecker::CheckMaxSchemaNameLen(const vireo_wstring& in_name)
    {
        if (IsEnforced(m_maxSchemaNameLen) && (UnitLength(in_name) > m_maxSchemaNameLen))
        {
            ThrowNameTooLong(SE_ERR_MAX_SCHEMA_NAME_LEN_EXCEEDED, in_name, m_maxSchemaNameLen);
        }
    }

    void PSLimitChecker::CheckMaxTableNameLen(const vireo_wstring& in_name)
    {
        if (IsEnforced(m_maxTableNameLen) && (UnitLength(in_name) > m_maxTableNameLen))
        {
            ThrowNameTooLong(SE_ERR_MAX_TABLE_NAME_LEN_EXCEEDED, in_name, m_maxTableNameLen);
        }
    }

    void PSLimitChecker::CheckMaxColumnNameLen(const vireo_wstring& in_name)
    {
        if (IsEnforced(m_maxColumnNameLen) && (UnitLength(in_name) > m_maxColumnNameLen))
        {
            ThrowNameTooLong(SE_ERR_MAX_COLUMN_NAME_LEN_EXCEEDED, in_name, m_maxColumnNameLen);
        }
    }

    void PSLimitChecker::CheckMaxProcedureNameLen(const vireo_wstring& in_name)
    {
        if (IsEnforced(m_maxProcedureNameLen) && (UnitLength(in_name) > m_maxProcedureNameLen))
        {
            ThrowNameTooLong(SE_ERR_MAX_PROCEDURE_NAME_LEN_EXCEEDED, in_name,
                             m_maxProcedureNameLen);
        }
    }

    // The caller supplies the length, so its unit must be the one in which the data source states
    // RUR_CONN_MAX_STATEMENT_LEN.
    void PSLimitChecker::CheckMaxStatementLen(vireo_uint32 in_length)
    {
        if (IsEnforced(m_maxStatementLen) && (in_length > m_maxStatementLen))
        {
            ThrowOverLimit(SE_ERR_MAX_STATEMENT_LEN_EXCEEDED, m_maxStatementLen);
        }
    }

    void PSLimitChecker::CheckMaxIndexSize(vireo_uint32 in_size)
    {
        if (IsEnforced(m_maxIndexSize) && (in_size > m_maxIndexSize))
        {
            ThrowOverLimit(SE_ERR_MAX_INDEX_SIZE_EXCEEDED, m_maxIndexSize);
        }
    }

    void PSLimitChecker::CheckMaxRowSize(vireo_uint32 in_size)
    {
        if (IsEnforced(m_maxRowSize) && (in_size > m_maxRowSize))
        {
            ThrowOverLimit(SE_ERR_MAX_ROW_SIZE_EXCEEDED, m_maxRowSize);
        }
    }

    void PSLimitChecker::CheckMaxColumnsInSelect(vireo_uint16 in_count)
    {
        if (IsEnforced(m_maxColumnsInSelect) && (in_count > m_maxColumnsInSelect))
        {
            ThrowOverLimit(SE_ERR_MAX_COLUMNS_IN_SELECT_EXCEEDED, m_maxColumnsInSelect);
        }
    }

    void PSLimitChecker::CheckMaxColumnsInOrderBy(vireo_uint16 in_count)
    {
        if (IsEnforced(m_maxColumnsInOrderBy) && (in_count > m_maxColumnsInOrderBy))
        {
            ThrowOverLimit(SE_ERR_MAX_COLUMNS_IN_ORDER_BY_EXCEEDED, m_maxColumnsInOrderBy);
        }
    }

    void PSLimitChecker::CheckMaxColumnsInGroupBy(vireo_uint16 in_count)
    {
        if (IsEnforced(m_maxColumnsInGroupBy) && (in_count > m_maxColumnsInGroupBy))
        {
            ThrowOverLimit(SE_ERR_MAX_COLUMNS_IN_GROUP_BY_EXCEEDED, m_maxColumnsInGroupBy);
        }
    }

    void PSLimitChecker::CheckMaxColumnsInTable(vireo_uint16 in_count)
    {
        if (IsEnforced(m_maxColumnsInTable) && (in_count > m_maxColumnsInTable))
        {
            ThrowOverLimit(SE_ERR_MAX_COLUMNS_IN_TABLE_EXCEEDED, m_maxColumnsInTable);
        }
    }

    // Has no running count beside it: the caller must count the index columns itself and pass the
    // total.
    void PSLimitChecker::CheckMaxColumnsInIndex(vireo_uint16 in_count)
    {
        if (IsEnforced(m_maxColumnsInIndex) && (in_count > m_maxColumnsInIndex))
        {
            ThrowOverLimit(SE_ERR_MAX_COLUMNS_IN_INDEX_EXCEEDED, m_maxColumnsInIndex);
        }
    }

    void PSLimitChecker::CheckMaxTablesInSelect(vireo_uint16 in_count)
    {
        if (IsEnforced(m_maxTablesInSelect) && (in_count > m_maxTablesInSelect))
        {
            ThrowOverLimit(SE_ERR_MAX_TABLES_IN_SELECT_EXCEEDED, m_maxTablesInSelect);
        }
    }

    // The count goes up before the check, so the limit is the last number that passes: with a
    // limit of 2 the calls yield 1, 2 and 3, and the third throws. The raised count stays after
    // the throw, until Reset. The other increment methods work the same way.
    void PSLimitChecker::IncrementSelectListColumnsCount()
    {
        CheckMaxColumnsInSelect(++m_selectListColumnsCount);
    }

    void PSLimitChecker::IncrementOrderByColumnsCount()
    {
        CheckMaxColumnsInOrderBy(++m_orderByColumnsCount);
    }

    void PSLimitChecker::IncrementGroupByColumnsCount()
    {
        CheckMaxColumnsInGroupBy(++m_groupByColumnsCount);
    }

    void PSLimitChecker::IncrementTableColumnsCount()
    {
        CheckMaxColumnsInTable(++m_tableColumnsCount);
    }

    void PSLimitChecker::IncrementTablesInSelectCount()
    {
        CheckMaxTablesInSelect(++m_tablesInSelectCount);
    }

    // Compares the whole word without regard to case by upper-casing a copy: Order is found if the
    // source lists ORDER. The error receives the word as it was passed in, not the upper-case
    // copy.
    void PSLimitChecker::CheckKeywordViolation(const vireo_wstring& in_word)
    {
        if (m_keywordSet.empty())
        {
            return;
        }
        vireo_wstring upper(in_word);
        upper.ToUpper(vireo_wstring::US_LOCALE);
        if (m_keywordSet.end() != m_keywordSet.find(upper))
        {
            LocalizableStringVecBuilder params(1);
            params.AddParameter(in_word);
            ThrowLimitError(SE_ERR_RESERVED_KEYWORD_USED, params);
        }
    }

    // Expects a column name list followed by the statement it applies to, and throws unless the
    // source sets the capability bits for that kind of statement. IsEnforced plays no part, so the
    // check runs even when limits are ignored. For a searched update, a mask without
    // RUR_RC_UPDATE_ROWID ends in SE_ERR_REC_UPDATE_NOT_SUPPORTED.
    void PSLimitChecker::CheckReturnEscape(PSNonTerminalParseNode& in_returnEscape)
    {
        VIREO_ASSERT(PS_NT_RETURN_ESCAPE == in_returnEscape.GetNonTerminalType());
        VIREO_ASSERT(2 == in_returnEscape.GetChildCount());
        VIREO_ASSERT(PS_NT_COLUMN_NAME_LIST == in_returnEscape.GetChild(0)->GetNonTerminalType());
        PSParseNode* statement = in_returnEscape.GetChild(1);
        VIREO_ASSERT(PS_DT_PARENT == statement->GetDataType());

        // Read now: the answer may change between parses.
        const vireo_uint32 mask =
            m_connection->GetProperty(RUR::RUR_CONN_RETURN_ESCAPE_CLAUSE)->GetUInt32Value();
        switch (statement->GetNonTerminalType())
        {
            case PS_NT_UPDATE_STATEMENT_SEARCHED:
                if (0 == (mask & RUR::RUR_RC_UPDATE_ROWID))
                {
                    ThrowReturnEscapeRefused(SE_ERR_REC_UPDATE_NOT_SUPPORTED);
                }
                break;
            case PS_NT_DELETE_STATEMENT_SEARCHED:
                if (0 == (mask & RUR::RUR_RC_DELETE_ROWID))
                {
                    ThrowReturnEscapeRefused(SE_ERR_REC_DELETE_NOT_SUPPORTED);
                }
                break;
            case PS_NT_INSERT_STATEMENT:
                CheckInsertReturnEscape(mask, *statement);
                break;
            // Another kind of statement here means that the tree has the wrong shape, not that the
            // source lacks a capability, so it raises a parse-tree error instead of a SQL error.
            default:
                SE_THROW_INVALID_PT("Parser/PSLimitChecker");
        }
    }
}
}
