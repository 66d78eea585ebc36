#include "SQLEngine/AEBuilder/AETableSymbols.h"

#include "RUR/IColumn.h"
#include "SQLEngine/AEBuilder/AEQColumnName.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Value/AEColumnInfo.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/NumberConverter.h"

using namespace Vireo::Support;

namespace
{
    const char* const TABLE_SYMBOLS_FILE = "AEBuilder/AETableSymbols";

    [[noreturn]] void RaiseMultiPartColumnNotBound(const Vireo::SQLEngine::AEQColumnName& in_qColName)
    {
        const std::vector<vireo_wstring> params(1, Vireo::SQLEngine::AEUtils::GetQColString(in_qColName));
        SETHROW(SESqlErrorException(Vireo::SQLEngine::SE_ERR_MULTI_PART_COL_NOT_BOUND, params));
    }
}

namespace Vireo
{
namespace SQLEngine
{
    AETableSymbols::AETableSymbols(bool in_isIdentifierCaseSensitive, bool in_isQuotedIdentifierCaseSensitive) :
        m_isIdentifierCaseSensitive(in_isIdentifierCaseSensitive),
        m_isQuotedIdentifierCaseSensitive(in_isQuotedIdentifierCaseSensitive)
    {
    }

    void AETableSymbols::AddTable(AENamedRelationalExpr* in_namedExpr)
    {
        if (nullptr == in_namedExpr)
        {
            SE_THROW_INVALID_ARG(TABLE_SYMBOLS_FILE);
        }
        vireo_wstring tableName;
        in_namedExpr->GetTableName(tableName);
        // The written quoting of the name is not known here: either rule
        // being sensitive keeps two spellings apart.
        if (HasSymbol(tableName, m_isIdentifierCaseSensitive || m_isQuotedIdentifierCaseSensitive))
        {
            const std::vector<vireo_wstring> params(1, tableName);
            SETHROW(SESqlErrorException(SE_ERR_TABLE_OR_COR_NAME_NOT_UNIQUE, params));
        }
        const vireo_uint16 count = in_namedExpr->GetColumnCount();
        for (vireo_uint16 i = 0; i < count; ++i)
        {
            vireo_wstring name;
            in_namedExpr->GetColumn(i)->GetName(name);
            if (name.IsEmpty())
            {
                std::vector<vireo_wstring> params;
                params.push_back(NumberConverter::ConvertUInt32ToWString(static_cast<vireo_uint32>(i) + 1));
                params.push_back(tableName);
                SETHROW(SESqlErrorException(SE_ERR_NO_COL_NAME_SPECIFIED, params));
            }
        }
        m_symbols.push_back(in_namedExpr);
    }

    bool AETableSymbols::HasSymbol(const vireo_wstring& in_tableName, bool in_isCaseSensitive) const
    {
        for (const AENamedRelationalExpr* symbol : m_symbols)
        {
            vireo_wstring tableName;
            symbol->GetTableName(tableName);
            if (tableName.IsEqual(in_tableName, in_isCaseSensitive))
            {
                return true;
            }
        }
        return false;
    }

    bool AETableSymbols::FindUniqueColumn(const AEQColumnName& in_qColName, AEColumnInfo& out_colInfo) const
    {
        const bool isQualified = !in_qColName.m_table.IsEmpty();
        if (!isQualified && (!in_qColName.m_catalog.IsEmpty() || !in_qColName.m_schema.IsEmpty()))
        {
            RaiseMultiPartColumnNotBound(in_qColName);
        }
        const bool columnCaseSensitive =
            in_qColName.m_isColumnQuoted ? m_isQuotedIdentifierCaseSensitive : m_isIdentifierCaseSensitive;
        bool found = false;
        for (AENamedRelationalExpr* symbol : m_symbols)
        {
            if (isQualified &&
                !symbol->MatchName(in_qColName, m_isIdentifierCaseSensitive, m_isQuotedIdentifierCaseSensitive))
            {
                continue;
            }
            vireo_uint16 index = 0;
            if (symbol->FindColumn(in_qColName.m_column, index, columnCaseSensitive))
            {
                if (found)
                {
                    const std::vector<vireo_wstring> params(1, AEUtils::GetQColString(in_qColName));
                    SETHROW(SESqlErrorException(SE_ERR_NON_UNIQUE_COL_REF, params));
                }
                found = true;
                out_colInfo.SetNamedRelationalExpr(symbol);
                out_colInfo.SetColumnNumberInNamedRelationalExpr(index);
            }
            else if (isQualified)
            {
                // The qualifier named this relation: no other may answer.
                RaiseMultiPartColumnNotBound(in_qColName);
            }
        }
        return found;
    }
}
}
