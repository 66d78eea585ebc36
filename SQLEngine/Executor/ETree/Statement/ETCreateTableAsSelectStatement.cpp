#include "SQLEngine/Executor/ETree/Statement/ETCreateTableAsSelectStatement.h"

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/RURConnPropertyKey.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/MemManager/ETMemoryManager.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/Executor/ETree/Statement/ETDMLBatch.h"
#include "SQLEngine/Executor/Materializer/ETMaterializerUtils.h"
#include "SQLEngine/RURExt/ITableTemplate.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtSqlDataEngine.h"
#include "SQLEngine/RURExt/TableSpecification.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEOperationCanceledException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SEUtils.h"
#include "Support/AttributeData.h"
#include "Support/SqlData.h"
#include "Support/ErrorException.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETCreateTableAsSelectStatement::ETCreateTableAsSelectStatement(RURExtDataEngineContext* in_deContext,
                                                                   SharedPtr<TableSpecification> in_tableSpecification,
                                                                   AutoPtr<ETRelationalExpr> in_query,
                                                                   AutoPtr<ETMemoryManager> in_memoryManager,
                                                                   const std::atomic<bool>& in_isCanceled) :
        m_deContext(in_deContext),
        m_tableSpecification(in_tableSpecification),
        m_relExp(std::move(in_query)),
        m_numRowsInserted(0),
        m_isCanceled(in_isCanceled),
        m_memoryManager(std::move(in_memoryManager))
    {
        if (m_tableSpecification.IsNull())
        {
            SE_THROW_INVALID_ARG("Executor/ETree/Statement/ETCreateTableAsSelectStatement");
        }
        VIREO_ASSERT_MSG(nullptr != m_deContext, "%s", "NULL != m_deContext");
        VIREO_ASSERT_MSG(!m_relExp.IsNull(), "%s", "!m_relExp.IsNull()");
        VIREO_ASSERT_MSG(!m_memoryManager.IsNull(), "%s", "!m_memoryManager.IsNull()");
        const vireo_uint16 colCount = m_relExp->GetColumnCount();
        RUR::IColumns* tableSpecColumns = m_tableSpecification->GetColumns();
        VIREO_ASSERT_MSG(colCount == tableSpecColumns->GetColumnCount(), "%s",
                         "colCount == tableSpecColumns->GetColumnCount()");
        for (vireo_uint16 column = 0; column < colCount; ++column)
        {
            // The metadata lives in the query's column, which outlives the
            // request.
            const SqlTypeMetadata& metadata = *m_relExp->GetColumn(column)->GetMetadata();
            VIREO_ASSERT_MSG(ETMaterializerUtils::IsMetadataEqual(metadata,
                                                                  *tableSpecColumns->GetColumn(column)->GetMetadata(), true),
                             "%s", "ETMaterializerUtils::IsMetadataEqual");
            AutoPtr<DataRequest> request(new DataRequest(metadata, false));
            request->SetMaxSize(ETDMLBatch::MaxPieceSize(metadata.IsLOBType()));
            m_dataRequests.push_back(std::move(request));
        }
    }

    ETCreateTableAsSelectStatement::~ETCreateTableAsSelectStatement()
    {
    }

    void ETCreateTableAsSelectStatement::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT(in_visitor);
        in_visitor->VisitCreateTableAsSelectStatement(this);
    }

    ETNodeType ETCreateTableAsSelectStatement::GetNodeType() const
    {
        return ET_NT_CREATE_TABLE_STATEMENT;
    }

    vireo_wstring ETCreateTableAsSelectStatement::GetLogString() const
    {
        return vireo_wstring(L"ETCreateTableAsSelectStatement");
    }

    bool ETCreateTableAsSelectStatement::GetRowCount(vireo_uint64& out_rowCount)
    {
        out_rowCount = m_numRowsInserted;
        return true;
    }

    void ETCreateTableAsSelectStatement::DoExecuteCurrentParamSet()
    {
        RURExtSqlDataEngine& engine = *m_deContext->GetDataEngine();
        const vireo_wstring& catalog = m_tableSpecification->GetCatalog();
        const vireo_wstring& schema = m_tableSpecification->GetSchema();
        const vireo_wstring& name = m_tableSpecification->GetName();
        if (engine.DoesTableExist(catalog, schema, name))
        {
            ThrowNamed(SE_ERR_TABLE_OR_VIEW_ALREADY_EXISTS, name);
        }
        AutoPtr<ITableTemplate> tableTemplate = engine.BeginCreateTable(m_tableSpecification);
        if (tableTemplate.IsNull())
        {
            const AttributeData* separator = m_deContext->GetProperty(RUR::RUR_CONN_CATALOG_NAME_SEPARATOR);
            const bool qualify = !catalog.IsEmpty() || !schema.IsEmpty();
            ThrowNamed(SE_ERR_CANNOT_CREATE_TABLE,
                       GetSchemaQualifiedNameForEntity(qualify, catalog, schema, name,
                                                       (nullptr == separator) ? vireo_wstring()
                                                                              : separator->GetWStringValue()));
        }
        // On failure the template goes without Finish(), the rows written
        // so far left to the store.
        m_memoryManager->Allocate();
        try
        {
            m_relExp->Open(ETRelationalExpr::Context());
            try
            {
                Insert(*tableTemplate);
                tableTemplate->Finish();
            }
            catch (...)
            {
                m_relExp->Close();
                throw;
            }
            m_relExp->Close();
        }
        catch (...)
        {
            m_memoryManager->Free();
            throw;
        }
        m_memoryManager->Free();
    }

    void ETCreateTableAsSelectStatement::Insert(ITableTemplate& io_template)
    {
        VIREO_ASSERT_MSG(m_relExp->IsOpen(), "%s", "m_relExp->IsOpen()");
        const vireo_uint16 targetTableColCount = m_relExp->GetColumnCount();
        VIREO_ASSERT_MSG(targetTableColCount == m_dataRequests.size(), "%s",
                         "targetTableColCount == m_dataRequests.size()");
        m_numRowsInserted = 0;
        const ETMoveRequest nextRow(RUR::RUR_DIR_NEXT, 1);
        while (true)
        {
            CheckAndThrowIfCanceled(m_isCanceled);
            if (!m_relExp->Move(nextRow))
            {
                return;
            }
            io_template.AppendRow();
            for (vireo_uint16 column = 0; column < targetTableColCount; ++column)
            {
                WriteColumn(io_template, column);
            }
            ++m_numRowsInserted;
        }
    }

    void ETCreateTableAsSelectStatement::WriteColumn(ITableTemplate& io_template, vireo_uint16 in_column)
    {
        DataRequest& request = *m_dataRequests[in_column];
        SqlData& data = *request.GetSqlData();
        data.SetNull(false);
        vireo_int32 offset = 0;
        bool hasMore = true;
        while (hasMore)
        {
            request.SetOffset(offset);
            hasMore = m_relExp->RetrieveData(in_column, request);
            if (io_template.WriteData(in_column, &data, offset, false))
            {
                ETDMLBatch::ThrowTruncation(NO_ROW_NUMBER, in_column + 1);
            }
            // Offsets are 32-bit: a value that would pass the largest one
            // cannot be written in parts.
            const vireo_int64 next = static_cast<vireo_int64>(offset) + static_cast<vireo_int64>(data.GetLength());
            VIREO_ASSERT_MSG(next <= 0x7FFFFFFF, "%s", "offset + length <= INT32_MAX");
            offset = static_cast<vireo_int32>(next);
        }
    }
}
}
