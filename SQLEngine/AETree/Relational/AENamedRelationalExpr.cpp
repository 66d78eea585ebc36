#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"

#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/AEBuilder/AEQColumnName.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Relational/AERenamedColumn.h"
#include "SQLEngine/AETree/Value/AEColumnInfo.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlErrorException.h"
#include "SQLEngine/SESqlError.h"
#include "Support/NumberConverter.h"

using namespace Vireo::Support;

namespace
{
    const char* const NAMED_RELATIONAL_EXPR_FILE = "AETree/Relational/AENamedRelationalExpr";

    // A name part compares with the flag of its kind: quoted or not.
    bool PartEquals(const vireo_wstring& in_part, bool in_isQuoted, const vireo_wstring& in_own,
                    bool in_caseSensitive, bool in_quotedCaseSensitive)
    {
        return in_part.IsEqual(in_own, in_isQuoted ? in_quotedCaseSensitive : in_caseSensitive);
    }
}

namespace Vireo
{
namespace SQLEngine
{
    AENamedRelationalExpr::AENamedRelationalExpr()
    {
    }

    AENamedRelationalExpr::AENamedRelationalExpr(const AENamedRelationalExpr& in_other) :
        AERelationalExpr(in_other), m_corName(in_other.m_corName)
    {
        m_renamedColumns.reserve(in_other.m_renamedColumns.size());
        for (const AERenamedColumn* column : in_other.m_renamedColumns)
        {
            vireo_wstring name;
            column->GetName(name);
            m_renamedColumns.push_back(new AERenamedColumn(
                column->GetWrappedColumn(), AutoPtr<RUR::RURColumnMetadata>(column->GetColumnMetadata()->Clone()),
                name));
        }
    }

    AENamedRelationalExpr::~AENamedRelationalExpr()
    {
    }

    bool AENamedRelationalExpr::IsNamed() const
    {
        return true;
    }

    AENamedRelationalExpr* AENamedRelationalExpr::GetAsNamedRelationalExpr()
    {
        return this;
    }

    const AENamedRelationalExpr* AENamedRelationalExpr::GetAsNamedRelationalExpr() const
    {
        return this;
    }

    RUR::IColumn* AENamedRelationalExpr::GetColumn(vireo_uint16 in_index)
    {
        if (m_renamedColumns.empty())
        {
            return GetBaseColumn(in_index);
        }
        if (in_index >= m_renamedColumns.size())
        {
            SE_THROW_INVALID_ARG(NAMED_RELATIONAL_EXPR_FILE);
        }
        return m_renamedColumns[in_index];
    }

    RUR::IColumn* AENamedRelationalExpr::GetColumn(vireo_uint16 in_index) const
    {
        return const_cast<AENamedRelationalExpr*>(this)->GetColumn(in_index);
    }

    bool AENamedRelationalExpr::MatchName(const AEQTableName& in_name, bool in_caseSensitive,
                                          bool in_quotedCaseSensitive) const
    {
        if (in_name.m_table.IsEmpty())
        {
            SE_THROW_INVALID_ARG(NAMED_RELATIONAL_EXPR_FILE);
        }
        AEQTableName own;
        GetQTableName(own);
        if (!PartEquals(in_name.m_table, in_name.m_isTableQuoted, own.m_table, in_caseSensitive,
                        in_quotedCaseSensitive))
        {
            return false;
        }
        if (!in_name.m_schema.IsEmpty() &&
            !PartEquals(in_name.m_schema, in_name.m_isSchemaQuoted, own.m_schema, in_caseSensitive,
                        in_quotedCaseSensitive))
        {
            return false;
        }
        return in_name.m_catalog.IsEmpty() ||
               PartEquals(in_name.m_catalog, in_name.m_isCatalogQuoted, own.m_catalog, in_caseSensitive,
                          in_quotedCaseSensitive);
    }

    bool AENamedRelationalExpr::FindQColumn(const AEQColumnName& in_qColName, bool in_caseSensitive,
                                            bool in_quotedCaseSensitive, AEColumnInfo& io_info)
    {
        if (in_qColName.m_column.IsEmpty())
        {
            SE_THROW_INVALID_ARG(NAMED_RELATIONAL_EXPR_FILE);
        }
        const bool isQualified = !in_qColName.m_table.IsEmpty();
        if (isQualified && !MatchName(in_qColName, in_caseSensitive, in_quotedCaseSensitive))
        {
            return false;
        }
        vireo_uint16 index = 0;
        if (FindColumn(in_qColName.m_column, index,
                       in_qColName.m_isColumnQuoted ? in_quotedCaseSensitive : in_caseSensitive))
        {
            io_info.SetColumnNumberInNamedRelationalExpr(index);
            io_info.SetNamedRelationalExpr(this);
            return true;
        }
        if (isQualified)
        {
            const std::vector<vireo_wstring> params(1, AEUtils::GetQColString(in_qColName));
            SETHROW(SESqlErrorException(SE_ERR_COLUMN_NOT_FOUND, params));
        }
        return false;
    }

    void AENamedRelationalExpr::SetCorName(const vireo_wstring& in_corName)
    {
        m_corName = in_corName;
    }

    void AENamedRelationalExpr::GetQTableName(AEQTableName& out_name) const
    {
        GetCatalogName(out_name.m_catalog);
        GetSchemaName(out_name.m_schema);
        GetTableName(out_name.m_table);
    }

    bool AENamedRelationalExpr::HasRenamedColumns() const
    {
        return !m_renamedColumns.empty();
    }

    void AENamedRelationalExpr::GetColumnNames(std::vector<vireo_wstring>& out_names) const
    {
        out_names.clear();
        out_names.reserve(m_renamedColumns.size());
        for (const AERenamedColumn* column : m_renamedColumns)
        {
            vireo_wstring name;
            column->GetName(name);
            out_names.push_back(name);
        }
    }

    void AENamedRelationalExpr::OverrideColumnNames(const std::vector<vireo_wstring>& in_renamedColumns)
    {
        const vireo_uint16 count = GetColumnCount();
        if (in_renamedColumns.size() != count)
        {
            std::vector<vireo_wstring> params;
            params.push_back(m_corName);
            params.push_back(NumberConverter::ConvertUInt16ToWString(count));
            params.push_back(NumberConverter::ConvertUInt64ToWString(in_renamedColumns.size()));
            SETHROW(SESqlErrorException(SE_ERR_COR_SPEC_INVALID_NUM_COLUMNS, params));
        }
        ClearRenamedColumns();
        m_renamedColumns.reserve(count);
        for (vireo_uint16 i = 0; i < count; ++i)
        {
            AppendRenamedColumn(i, in_renamedColumns[i]);
        }
    }

    void AENamedRelationalExpr::OverrideColumnNames(const std::vector<vireo_wstring>& in_renamedColumns, bool)
    {
        OverrideColumnNames(in_renamedColumns);
    }

    void AENamedRelationalExpr::OverrideCorrelationSpec(const AENamedRelationalExpr* in_source,
                                                        const std::vector<vireo_uint16>& in_columnMap)
    {
        if (nullptr == in_source)
        {
            SE_THROW_INVALID_ARG(NAMED_RELATIONAL_EXPR_FILE);
        }
        if (!in_source->m_corName.IsEmpty())
        {
            m_corName = in_source->m_corName;
        }
        if (!in_source->HasRenamedColumns())
        {
            return;
        }
        if (GetColumnCount() != in_columnMap.size())
        {
            SE_THROW_INVALID_ARG(NAMED_RELATIONAL_EXPR_FILE);
        }
        // The names are read before the own entries go: the source may be
        // this relation.
        std::vector<vireo_wstring> sourceNames;
        in_source->GetColumnNames(sourceNames);
        ClearRenamedColumns();
        m_renamedColumns.reserve(in_columnMap.size());
        for (size_t i = 0; i < in_columnMap.size(); ++i)
        {
            if (in_columnMap[i] >= sourceNames.size())
            {
                SE_THROW_INVALID_ARG(NAMED_RELATIONAL_EXPR_FILE);
            }
            AppendRenamedColumn(static_cast<vireo_uint16>(i), sourceNames[in_columnMap[i]]);
        }
    }

    void AENamedRelationalExpr::OverrideCorrelationSpec(const AENamedRelationalExpr* in_source)
    {
        std::vector<vireo_uint16> identity(GetColumnCount());
        for (size_t i = 0; i < identity.size(); ++i)
        {
            identity[i] = static_cast<vireo_uint16>(i);
        }
        OverrideCorrelationSpec(in_source, identity);
    }

    void AENamedRelationalExpr::ClearRenamedColumns()
    {
        AutoVector<AERenamedColumn> old;
        old.swap(m_renamedColumns);
    }

    void AENamedRelationalExpr::AppendRenamedColumn(vireo_uint16 in_index, const vireo_wstring& in_name)
    {
        RUR::IColumn* base = GetBaseColumn(in_index);
        m_renamedColumns.push_back(
            new AERenamedColumn(base, AutoPtr<RUR::RURColumnMetadata>(base->GetColumnMetadata()->Clone()), in_name));
    }
}
}
