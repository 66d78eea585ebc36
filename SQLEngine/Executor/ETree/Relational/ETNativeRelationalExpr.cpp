/*
 * Runs a statement that the data store executes itself and exposes its result as a relational
 * node. Open evaluates the parameters, executes the native result set with them and keeps the
 * outcome in m_executedResultSet, whose presence is also the open state. Moves, cell reads and
 * bookmarks are forwarded to it and throw while it is null. Column descriptions come from m_node
 * instead, so they are available before Open. Close drops the executed set, after which the node
 * can be opened again.
 */
#include "SQLEngine/Executor/ETree/Relational/ETNativeRelationalExpr.h"

#include <vector>

#include "RUR/IColumn.h"
#include "SQLEngine/AETree/Relational/AENativeRelationalExpr.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/RURExt/RURExtNamedInputParameterValue.h"
#include "SQLEngine/RURExt/RURExtNativeResultSet.h"
#include "SQLEngine/RURExt/RURExtResultSet.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SELogicErrorException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/DataRequest.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    const char* const NATIVE_FILE = "Executor/ETree/Relational/ETNativeRelationalExpr";
}

    ETNativeRelationalExpr::ETNativeRelationalExpr(AENativeRelationalExpr& in_node, AutoPtr<ETValueList> in_params) :
        m_params(std::move(in_params)),
        m_bookmarkSize(0),
        m_node(in_node)
    {
        // Names and metadata are paired by position in Execute, so their counts have to agree.
        if (m_params.IsNull() || (m_node.GetParamNames().size() != m_node.GetParamMetadata().size()))
        {
            SE_THROW_INVALID_ARG(NATIVE_FILE);
        }
        // Taken before any execution, so that GetBookmarkSize can answer while the node is closed
        // and Execute has a value to compare with.
        m_bookmarkSize = m_node.GetNativeResultSet()->GetResultBookmarkSize();
        // One null entry for each column, until UpdateColMetadata passes the vector to the store.
        m_expectedColMetadata.resize(m_node.GetColumnCount(), nullptr);
    }

    ETNativeRelationalExpr::~ETNativeRelationalExpr()
    {
    }

    void ETNativeRelationalExpr::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT_MSG(in_visitor, "%s", "in_visitor");
        in_visitor->VisitNativeRelationalExpr(this);
    }

    ETNodeType ETNativeRelationalExpr::GetNodeType() const
    {
        return ET_NT_NATIVE_RELATIONAL_EXPR;
    }

    vireo_uint32 ETNativeRelationalExpr::GetChildCount() const
    {
        // The parameter list is not shown as a level of its own: its items appear as direct
        // children of this node.
        return m_params->GetChildCount();
    }

    ETNode* ETNativeRelationalExpr::GetChild(vireo_uint32 in_index)
    {
        return m_params->GetChild(in_index);
    }

    vireo_wstring ETNativeRelationalExpr::GetLogString() const
    {
        return vireo_wstring(L"ETNativeRelationalExpr");
    }

    // Closing a node that is not open does nothing.
    void ETNativeRelationalExpr::Close()
    {
        if (m_executedResultSet.IsNull())
        {
            return;
        }
        // Closed whatever the store does, so that the next Open runs again.
        SharedPtr<RURExtResultSet> resultSet(std::move(m_executedResultSet));
        // The member is emptied before the calls below, and the local pointer keeps the result set
        // alive for CloseCursor. If either call throws, IsOpen already reports false.
        m_executedResultSet = SharedPtr<RURExtResultSet>();
        m_params->Close();
        resultSet->CloseCursor();
    }

    bool ETNativeRelationalExpr::IsOpen() const
    {
        return !m_executedResultSet.IsNull();
    }

    // Rewinds the parameters and the existing result set without executing the statement again.
    // The values passed at Open therefore stay in use unless the result set itself reads them
    // anew.
    void ETNativeRelationalExpr::Reset()
    {
        if (m_executedResultSet.IsNull())
        {
            SE_THROW_LOGIC_ERROR(NATIVE_FILE);
        }
        m_params->Reset();
        m_executedResultSet->Reset();
    }

    void ETNativeRelationalExpr::Open(const Context& in_context)
    {
        // A second Open without a Close in between is an error here, not a silent success.
        if (!m_executedResultSet.IsNull())
        {
            SE_THROW_LOGIC_ERROR(NATIVE_FILE);
        }
        try
        {
            // The parameters are opened first because Execute hands their items to the store.
            m_params->Open();
            Execute();
            if (m_executedResultSet.IsNull())
            {
                SE_THROW_LOGIC_ERROR(NATIVE_FILE);
            }
            // The cursor type goes to the executed result set, so it can be set only after Execute
            // has supplied one.
            m_executedResultSet->SetCursorType(in_context.GetCursorType());
        }
        catch (...)
        {
            // Execute may throw after it has stored a result set, for example when the column
            // check fails. Clearing it keeps IsOpen false and lets a later Open try again.
            m_executedResultSet = SharedPtr<RURExtResultSet>();
            m_params->Close();
            VIREO_TRACE(1, "%s", "Rethrowing current exception");
            throw;
        }
    }

    // Called by Open once the parameters are open. It throws on a result that does not fit the
    // node and leaves the cleanup to Open.
    void ETNativeRelationalExpr::Execute()
    {
        VIREO_ASSERT_MSG(!m_params.IsNull(), "%s", "!m_params.IsNull()");
        const Span<const SqlTypeMetadata* const> paramMeta = m_node.GetParamMetadata();
        const std::vector<vireo_wstring>& paramNames = m_node.GetParamNames();
        VIREO_ASSERT_MSG(paramMeta.size() == paramNames.size(), "%s", "paramMeta.size() == paramNames.size()");

        std::vector<RURExtNamedInputParameterValue> values;
        values.reserve(paramNames.size());
        for (size_t i = 0; i < paramNames.size(); ++i)
        {
            // Name, metadata and value are matched by index: the second name goes with the second
            // metadata entry and list item 1.
            values.emplace_back(paramNames[i], *paramMeta.data()[i],
                                *m_params->GetItem(static_cast<vireo_uint32>(i)));
        }
        m_executedResultSet = m_node.GetNativeResultSet()->Execute(values);

        // The table must be the one the statement was built for.
        if (m_executedResultSet.IsNull() || (m_executedResultSet->GetBookmarkSize() != m_bookmarkSize))
        {
            // A different bookmark size would break callers that have already sized their buffers
            // from GetBookmarkSize.
            SE_THROW_LOGIC_ERROR(NATIVE_FILE);
        }
        RUR::IColumns* columns = m_executedResultSet->GetSelectColumns();
        // Extra result columns are accepted, missing ones are not: for a node with three columns,
        // a result with five passes and one with two throws.
        if ((nullptr == columns) || (columns->GetColumnCount() < m_node.GetColumnCount()))
        {
            SE_THROW_LOGIC_ERROR(NATIVE_FILE);
        }
        const vireo_uint16 resultColumnCount = columns->GetColumnCount();
        const std::vector<vireo_uint8>& needed = m_node.GetDataNeededColumns();
        for (size_t i = 0; i < needed.size(); ++i)
        {
            const vireo_uint16 column = static_cast<vireo_uint16>(i);
            // A column is requested only if its flag is nonzero and the result has such a column;
            // for the others the store is told explicitly that no data is needed.
            m_executedResultSet->SetDataNeeded(column, (0 != needed[i]) && (column < resultColumnCount));
        }
    }

    RUR::IColumn* ETNativeRelationalExpr::GetColumn(vireo_uint16 in_column)
    {
        return m_node.GetColumn(in_column);
    }

    RUR::IColumns* ETNativeRelationalExpr::GetColumns()
    {
        // Lookups through the returned object reach GetColumn and so the node's column
        // descriptions, not those of the executed result.
        return this;
    }

    vireo_uint16 ETNativeRelationalExpr::GetColumnCount()
    {
        return m_node.GetColumnCount();
    }

    RUR::IColumn* ETNativeRelationalExpr::GetColumn(vireo_uint16 in_column) const
    {
        return m_node.GetColumn(in_column);
    }

    vireo_uint16 ETNativeRelationalExpr::GetColumnCount() const
    {
        return m_node.GetColumnCount();
    }

    void ETNativeRelationalExpr::LogColumns(ILogger* in_log) const
    {
        const vireo_uint16 count = m_node.GetColumnCount();
        for (vireo_uint16 i = 0; i < count; ++i)
        {
            m_node.GetColumn(i)->LogColumn(in_log);
        }
    }

    bool ETNativeRelationalExpr::GetRowCount(vireo_uint64& out_rowCount)
    {
        if (m_executedResultSet.IsNull())
        {
            // Before Open the count is simply reported as unknown and out_rowCount is left as it
            // was; most other calls on a closed node throw.
            return false;
        }
        return m_executedResultSet->GetRowCount(out_rowCount);
    }

    bool ETNativeRelationalExpr::IsOffsetSupported()
    {
        if (m_executedResultSet.IsNull())
        {
            // Whether offsets work is known by the executed result set, so the question can be
            // asked only while the node is open.
            SE_THROW_LOGIC_ERROR(NATIVE_FILE);
        }
        return m_executedResultSet->IsOffsetSupported();
    }

    bool ETNativeRelationalExpr::RetrieveData(vireo_uint16 in_column, DataRequest& io_request)
    {
        if (m_executedResultSet.IsNull())
        {
            SE_THROW_INVALID_OPR("RetrieveData", NATIVE_FILE);
        }
        // The request is unpacked here: the result set takes the target data, the offset and the
        // size limit separately.
        return m_executedResultSet->RetrieveData(in_column, io_request.GetSqlData(), io_request.GetOffset(),
                                                 io_request.GetMaxSize());
    }

    bool ETNativeRelationalExpr::MarkCell(vireo_uint16 in_column)
    {
        if (m_executedResultSet.IsNull())
        {
            SE_THROW_INVALID_OPR("MarkCell", NATIVE_FILE);
        }
        m_executedResultSet->MarkCell(in_column);
        return false;
    }

    bool ETNativeRelationalExpr::DoMove(const ETMoveRequest& in_request)
    {
        if (m_executedResultSet.IsNull())
        {
            SE_THROW_INVALID_OPR("DoMove", NATIVE_FILE);
        }
        // Direction and offset are passed through unchanged, and the result set's answer says
        // whether there is a row.
        return m_executedResultSet->Move(in_request.GetDirection(), in_request.GetOffset());
    }

    bool ETNativeRelationalExpr::GotoBookmark(const unsigned char* in_bookmark)
    {
        if (m_executedResultSet.IsNull())
        {
            SE_THROW_LOGIC_ERROR(NATIVE_FILE);
        }
        return m_executedResultSet->GotoBookmark(in_bookmark);
    }

    // The buffer needs room for GetBookmarkSize() bytes; Execute has checked that the executed
    // result set uses that same size.
    void ETNativeRelationalExpr::GetBookmark(unsigned char* out_bookmark)
    {
        if (m_executedResultSet.IsNull())
        {
            SE_THROW_LOGIC_ERROR(NATIVE_FILE);
        }
        m_executedResultSet->GetBookmark(out_bookmark);
    }

    vireo_uint16 ETNativeRelationalExpr::GetBookmarkSize()
    {
        return m_bookmarkSize;
    }

    // Sends the store the metadata of the node's columns, in column order, together with the
    // vector that GetExpectedColMetadata exposes. It works on the node's own result set, so Open
    // is not required first.
    bool ETNativeRelationalExpr::UpdateColMetadata()
    {
        const vireo_uint16 count = m_node.GetColumnCount();
        std::vector<const SqlTypeMetadata*> types;
        types.reserve(count);
        for (vireo_uint16 i = 0; i < count; ++i)
        {
            types.push_back(m_node.GetColumn(i)->GetMetadata());
        }
        // The store's answer is passed on: the materializer decides on it.
        return m_node.GetNativeResultSet()->UpdateColumnMetadata(
            Span<const SqlTypeMetadata* const>(types.data(), types.size()), m_expectedColMetadata);
    }

    // The span points into m_expectedColMetadata, and its entries stay null unless
    // UpdateColMetadata has led the store to fill them.
    Span<const SqlTypeMetadata* const> ETNativeRelationalExpr::GetExpectedColMetadata() const
    {
        return Span<const SqlTypeMetadata* const>(m_expectedColMetadata.data(), m_expectedColMetadata.size());
    }
}
}
