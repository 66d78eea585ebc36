#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/ETConvertColRelation.h"

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/AETree/AEColumnHolder.h"
#include "SQLEngine/Executor/Materializer/ETMaterializerUtils.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/ConversionResult.h"
#include "Support/ConversionUtilities.h"
#include "Support/DataRequest.h"
#include "Support/ISqlToSqlConverter.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlConverterFactory.h"
#include "Support/SqlData.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const CONVERT_COL_RELATION_FILE =
            "Executor/ETree/Relational/JoinAlgorithms/ETConvertColRelation";
    }

    ETConvertColRelation::ETConvertColRelation(ETRelationalExpr* in_relation, AutoPtr<RUR::IColumns> in_columns,
                                               const std::vector<vireo_uint16>& in_sourceColumns,
                                               IWarningListener& in_warningListener) :
        m_relation(in_relation),
        m_convColumns(std::move(in_columns)),
        m_sourceColumns(in_sourceColumns),
        m_colCount(VIREO_NUMBER_CAST(vireo_uint16, size_t(in_relation->GetColumnCount()) + in_sourceColumns.size())),
        m_warningListener(in_warningListener)
    {
        m_sourceData.reserve(in_sourceColumns.size());
        for (const vireo_uint16 source : in_sourceColumns)
        {
            AutoPtr<DataRequest> request(new DataRequest(*m_relation->GetColumn(source)->GetMetadata(), false));
            m_sourceData.push_back(request.Get());
            request.Relinquish();
        }
        m_converters.resize(in_sourceColumns.size(), nullptr);
    }

    ETConvertColRelation::~ETConvertColRelation()
    {
    }

    void ETConvertColRelation::AcceptVisitor(ETNodeVisitor*)
    {
        SE_THROW_INVALID_OPR("AcceptVisitor", CONVERT_COL_RELATION_FILE);
    }

    ETNodeType ETConvertColRelation::GetNodeType() const
    {
        return m_relation->GetNodeType();
    }

    vireo_uint32 ETConvertColRelation::GetChildCount() const
    {
        return 0;
    }

    ETNode* ETConvertColRelation::GetChild(vireo_uint32)
    {
        SE_THROW_INVALID_OPR("GetChild", CONVERT_COL_RELATION_FILE);
    }

    vireo_wstring ETConvertColRelation::GetLogString() const
    {
        return vireo_wstring(L"ETConvertColRelation");
    }

    void ETConvertColRelation::Close()
    {
        m_relation->Close();
    }

    bool ETConvertColRelation::IsOpen() const
    {
        return m_relation->IsOpen();
    }

    void ETConvertColRelation::Reset()
    {
        m_relation->Reset();
    }

    void ETConvertColRelation::Open(const Context& in_context)
    {
        m_relation->Open(in_context);
    }

    RUR::IColumn* ETConvertColRelation::GetColumn(vireo_uint16 in_column)
    {
        VIREO_ASSERT(in_column < m_colCount);
        const vireo_uint16 childCount = m_relation->GetColumnCount();
        if (in_column < childCount)
        {
            return m_relation->GetColumn(in_column);
        }
        return m_convColumns->GetColumn(static_cast<vireo_uint16>(in_column - childCount));
    }

    RUR::IColumns* ETConvertColRelation::GetColumns()
    {
        if (!m_columns.IsNull())
        {
            return m_columns.Get();
        }
        AutoPtr<RUR::RURResultSetColumns> columns(new RUR::RURResultSetColumns(true));
        const vireo_uint16 childCount = m_relation->GetColumnCount();
        for (vireo_uint16 i = 0; i < childCount; ++i)
        {
            columns->AddColumn(AutoPtr<RUR::IColumn>(new AEColumnHolder(m_relation->GetColumn(i))));
        }
        for (size_t i = 0; i < m_sourceColumns.size(); ++i)
        {
            columns->AddColumn(
                AutoPtr<RUR::IColumn>(new AEColumnHolder(m_convColumns->GetColumn(static_cast<vireo_uint16>(i)))));
        }
        m_columns = std::move(columns);
        return m_columns.Get();
    }

    vireo_uint16 ETConvertColRelation::GetColumnCount()
    {
        return m_colCount;
    }

    bool ETConvertColRelation::GetDataNeeded(vireo_uint16 in_column)
    {
        VIREO_ASSERT(in_column < m_colCount);
        if (in_column < m_relation->GetColumnCount())
        {
            return m_relation->GetDataNeeded(in_column);
        }
        return true;
    }

    bool ETConvertColRelation::GetRowCount(vireo_uint64& out_rowCount)
    {
        return m_relation->GetRowCount(out_rowCount);
    }

    bool ETConvertColRelation::IsOffsetSupported()
    {
        return m_relation->IsOffsetSupported();
    }

    bool ETConvertColRelation::RetrieveData(vireo_uint16 in_column, DataRequest& io_request)
    {
        VIREO_ASSERT(in_column < m_colCount);
        const vireo_uint16 childCount = m_relation->GetColumnCount();
        if (in_column < childCount)
        {
            return m_relation->RetrieveData(in_column, io_request);
        }
        const size_t k = in_column - childCount;
        DataRequest& source = *m_sourceData[k];
        SqlData* io_sqlData = source.GetSqlData();
        VIREO_ASSERT(io_sqlData);
        io_sqlData->SetNull(false);
        io_sqlData->SetLength(0);
        io_sqlData->SetConvertedLength(0);
        source.SetMaxSize(io_request.GetMaxSize());
        source.SetOffset(io_request.GetOffset());
        const bool result = m_relation->RetrieveData(m_sourceColumns[k], source);
        SqlData* targetSqlData = io_request.GetSqlData();
        VIREO_ASSERT_MSG(ETMaterializerUtils::IsMetadataEqual(*targetSqlData->GetMetadata(),
                                                              *GetColumn(in_column)->GetMetadata(), false),
                         "%s",
                         "ETMaterializerUtils::IsMetadataEqual(*targetSqlData->GetMetadata(), "
                         "GetColumn(in_column)->GetMetadata())");
        if (nullptr == m_converters[k])
        {
            AutoPtr<ISqlToSqlConverter> converter =
                SingletonWrapperT<SqlConverterFactory>::GetInstance()->CreateNewSqlToSqlConverter(
                    *io_sqlData, *targetSqlData, &m_warningListener);
            m_converters[k] = converter.Get();
            converter.Relinquish();
        }
        AutoPtr<ConversionResult> conversion(m_converters[k]->Convert(*io_sqlData, *targetSqlData));
        if (!conversion.IsNull())
        {
            ConversionUtilities::CheckConversionResultUnsafe(&m_warningListener, conversion.Get(), 0, 0);
        }
        return result;
    }

    bool ETConvertColRelation::DoMove(const ETMoveRequest& in_request)
    {
        return m_relation->Move(in_request);
    }

    void ETConvertColRelation::GetBookmark(unsigned char* out_bookmark)
    {
        m_relation->GetBookmark(out_bookmark);
    }

    vireo_uint16 ETConvertColRelation::GetBookmarkSize()
    {
        return m_relation->GetBookmarkSize();
    }

    bool ETConvertColRelation::GotoBookmark(const unsigned char* in_bookmark)
    {
        return m_relation->MoveToBookmark(in_bookmark);
    }
}
}
