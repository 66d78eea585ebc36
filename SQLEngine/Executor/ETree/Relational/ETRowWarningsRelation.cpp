/*
 * Wraps a relation and adds one integer column behind its own, holding a tag for the warnings that
 * reading the row raised. Once enabled, a successful move reads the held columns under a capture
 * and keeps both the values and the tag, so that a consumer storing the row can store its tag as
 * well. When the stored row is delivered later, the tag is read back into the request from
 * GetStoredTagRequest, and PostStoredTag posts it. Until Enable is called, data passes straight
 * through and the tag is NO_WARNINGS.
 */
#include "SQLEngine/Executor/ETree/Relational/ETRowWarningsRelation.h"

#include <sqlext.h>

#include <cstring>
#include <utility>

#include "RUR/IColumn.h"
#include "RUR/IConnection.h"
#include "RUR/IResult.h"
#include "RUR/IStatement.h"
#include "RUR/RURColumnMetadata.h"
#include "RUR/RURResultSetColumn.h"
#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/AETree/AEColumnHolder.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalRetriever.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const ROW_WARNINGS_RELATION_FILE = "Executor/ETree/Relational/ETRowWarningsRelation";

        // SQL_INTEGER is four bytes wide, which matches the vireo_uint32 that WriteTag and
        // PostStoredTag copy in and out of the buffer. The new column takes over both the type and
        // the metadata.
        AutoPtr<RUR::IColumn> TagColumnOf(RUR::IConnection& in_connection)
        {
            AutoPtr<SqlTypeMetadata> type(
                in_connection.GetSqlTypeMetadataFactory()->CreateNewSqlTypeMetadata(SQL_INTEGER, true,
                                                                                   ZUZ_BUFFER_OWNED));
            VIREO_ASSERT_MSG(!type.IsNull(), "%s", "!type.IsNull()");
            AutoPtr<RUR::RURColumnMetadata> column(new RUR::RURColumnMetadata(SharedPtr<RUR::ICollation>()));
            return AutoPtr<RUR::IColumn>(new RUR::RURResultSetColumn(std::move(type), std::move(column)));
        }
    }

    // Borrows the relation, which must outlive this object; m_owned stays empty. The tag's index
    // is the input's column count: for 3 input columns, 0 to 2 are the input's and 3 is the tag.
    ETRowWarningsRelation::ETRowWarningsRelation(ETRelationalExpr& in_relation, ETRowWarnings& in_rowWarnings,
                                                 RUR::IConnection& in_connection) :
        m_relation(in_relation),
        m_rowWarnings(in_rowWarnings),
        m_tagColumn(in_relation.GetColumnCount()),
        m_tagColumnInfo(TagColumnOf(in_connection)),
        m_isEnabled(false),
        m_isHeld(false),
        m_tag(ETRowWarnings::NO_WARNINGS)
    {
    }

    // Takes ownership of the relation. The parameter is empty after the move, so the other members
    // are set from m_owned, which therefore has to be declared ahead of them in the class.
    ETRowWarningsRelation::ETRowWarningsRelation(AutoPtr<ETRelationalExpr> in_relation,
                                                 ETRowWarnings& in_rowWarnings, RUR::IConnection& in_connection) :
        m_owned(std::move(in_relation)),
        m_relation(*m_owned),
        m_rowWarnings(in_rowWarnings),
        m_tagColumn(m_owned->GetColumnCount()),
        m_tagColumnInfo(TagColumnOf(in_connection)),
        m_isEnabled(false),
        m_isHeld(false),
        m_tag(ETRowWarnings::NO_WARNINGS)
    {
    }

    // Releasing the list explicitly makes it go before the tag column whatever the order in which
    // the members are declared.
    ETRowWarningsRelation::~ETRowWarningsRelation()
    {
        // The column list holds the tag column.
        m_columns.Reset(nullptr);
    }

    // Gives a null pointer when nothing below in_below may warn, so the caller must test the
    // result and go on with the bare input. The wrapper only borrows in_input.
    AutoPtr<ETRowWarningsRelation> ETRowWarningsRelation::Tagging(ETRelationalExpr& in_input, ETNode& in_below,
                                                                  RURExtDataEngineContext& in_context)
    {
        if (!ETRowWarnings::MayWarnBelow(in_below))
        {
            return AutoPtr<ETRowWarningsRelation>();
        }
        return AutoPtr<ETRowWarningsRelation>(new ETRowWarningsRelation(
            in_input, in_context.GetRowWarnings(), *in_context.GetStatement()->GetParentConnection()));
    }

    // A second call changes nothing. Columns are chosen here once, by what GetDataNeeded answers
    // now, so the needed columns must be settled before this call. A column that is not needed, or
    // whose type is not held whole, keeps a null slot and is read from the input.
    void ETRowWarningsRelation::Enable()
    {
        if (m_isEnabled)
        {
            return;
        }
        std::vector<AutoPtr<DataRequest>> held(m_tagColumn);
        for (vireo_uint16 column = 0; column < m_tagColumn; ++column)
        {
            const SqlTypeMetadata& type = *m_relation.GetColumn(column)->GetMetadata();
            if (m_relation.GetDataNeeded(column) && ETRelationalRetriever::IsHeldWhole(type))
            {
                held[column].Reset(new DataRequest(type, true));
            }
        }
        // The list is swapped in only when complete, so a failed allocation leaves the wrapper
        // disabled as it was. The new buffers hold no row until the next move.
        m_held.swap(held);
        m_isEnabled = true;
        m_isHeld = false;
    }

    // One request is reused for each stored tag, so the null flag, offset and size left by the
    // previous read are set back before it is handed out.
    DataRequest& ETRowWarningsRelation::GetStoredTagRequest()
    {
        if (m_storedTag.IsNull())
        {
            m_storedTag.Reset(new DataRequest(*m_tagColumnInfo->GetMetadata(), true));
        }
        m_storedTag->GetSqlData()->SetNull(false);
        m_storedTag->SetOffset(0);
        m_storedTag->SetMaxSize(RUR::IResult::RETRIEVE_ALL_DATA);
        return *m_storedTag;
    }

    // The caller must have obtained the request from GetStoredTagRequest and filled it from its
    // storage. A NULL tag posts nothing.
    void ETRowWarningsRelation::PostStoredTag()
    {
        VIREO_ASSERT_MSG(!m_storedTag.IsNull(), "%s", "!m_storedTag.IsNull()");
        const SqlData& data = *m_storedTag->GetSqlData();
        if (data.IsNull())
        {
            return;
        }
        vireo_uint32 tag = ETRowWarnings::NO_WARNINGS;
        std::memcpy(&tag, const_cast<SqlData&>(data).GetBuffer(), sizeof(tag));
        m_rowWarnings.Post(tag);
    }

    void ETRowWarningsRelation::WriteTag(SqlData& io_data) const
    {
        // The tag counts only while its row is held. On a disabled wrapper, or after a bookmark
        // move, the column still gets a defined, non-NULL value.
        const vireo_uint32 tag = (m_isEnabled && m_isHeld) ? m_tag : ETRowWarnings::NO_WARNINGS;
        io_data.SetNull(false);
        std::memcpy(io_data.GetBuffer(), &tag, sizeof(tag));
    }

    void ETRowWarningsRelation::AcceptVisitor(ETNodeVisitor*)
    {
        // The wrapper is no node of its own for visitors. It reports the wrapped relation's node
        // type and no children, so a walk by child count ends here.
        SE_THROW_INVALID_OPR("AcceptVisitor", ROW_WARNINGS_RELATION_FILE);
    }

    ETNodeType ETRowWarningsRelation::GetNodeType() const
    {
        return m_relation.GetNodeType();
    }

    vireo_uint32 ETRowWarningsRelation::GetChildCount() const
    {
        return 0;
    }

    ETNode* ETRowWarningsRelation::GetChild(vireo_uint32)
    {
        SE_THROW_INVALID_OPR("GetChild", ROW_WARNINGS_RELATION_FILE);
    }

    vireo_wstring ETRowWarningsRelation::GetLogString() const
    {
        return vireo_wstring(L"ETRowWarningsRelation");
    }

    void ETRowWarningsRelation::Close()
    {
        // Held values belong to the current row, so they are given up before the input closes;
        // Reset and Open do the same.
        m_isHeld = false;
        m_relation.Close();
    }

    bool ETRowWarningsRelation::IsOpen() const
    {
        return m_relation.IsOpen();
    }

    void ETRowWarningsRelation::Reset()
    {
        m_isHeld = false;
        m_relation.Reset();
    }

    void ETRowWarningsRelation::Open(const Context& in_context)
    {
        m_isHeld = false;
        m_relation.Open(in_context);
    }

    RUR::IColumn* ETRowWarningsRelation::GetColumn(vireo_uint16 in_column)
    {
        // An index equal to m_tagColumn is valid and means the tag.
        VIREO_ASSERT(in_column <= m_tagColumn);
        return (in_column < m_tagColumn) ? m_relation.GetColumn(in_column) : m_tagColumnInfo.Get();
    }

    RUR::IColumns* ETRowWarningsRelation::GetColumns()
    {
        // Built on the first call and kept. The loop includes m_tagColumn itself, so 3 input
        // columns give a list of 4. The holders wrap pointers to columns that belong to the input
        // and to m_tagColumnInfo.
        if (m_columns.IsNull())
        {
            AutoPtr<RUR::RURResultSetColumns> columns(new RUR::RURResultSetColumns(true));
            for (vireo_uint16 column = 0; column <= m_tagColumn; ++column)
            {
                columns->AddColumn(AutoPtr<RUR::IColumn>(new AEColumnHolder(GetColumn(column))));
            }
            m_columns = std::move(columns);
        }
        return m_columns.Get();
    }

    vireo_uint16 ETRowWarningsRelation::GetColumnCount()
    {
        // For 65535 input columns the sum is 65536, which vireo_uint16 cannot hold, so the
        // narrowing goes through VIREO_NUMBER_CAST.
        return VIREO_NUMBER_CAST(vireo_uint16, vireo_uint32(m_tagColumn) + 1);
    }

    bool ETRowWarningsRelation::GetDataNeeded(vireo_uint16 in_column)
    {
        // The tag is reported as needed, and the input is never asked about an index it does not
        // have.
        return (in_column >= m_tagColumn) || m_relation.GetDataNeeded(in_column);
    }

    bool ETRowWarningsRelation::GetRowCount(vireo_uint64& out_rowCount)
    {
        return m_relation.GetRowCount(out_rowCount);
    }

    bool ETRowWarningsRelation::IsOffsetSupported()
    {
        return m_relation.IsOffsetSupported();
    }

    // Data has three sources: the tag comes from m_tag, a held column from its buffer while the
    // row is held, and everything else from the input.
    bool ETRowWarningsRelation::RetrieveData(vireo_uint16 in_column, DataRequest& io_request)
    {
        if (m_tagColumn == in_column)
        {
            WriteTag(*io_request.GetSqlData());
            return false;
        }
        const bool isHeldColumn = m_isEnabled && (in_column < m_held.size()) && !m_held[in_column].IsNull();
        if (!isHeldColumn)
        {
            return m_relation.RetrieveData(in_column, io_request);
        }
        if (m_isHeld)
        {
            // Serving the copy avoids reading the input again, which could raise the same warnings
            // a second time. Offset and size still apply, so a long value can be fetched in parts.
            return ETRelationalRetriever::DeliverPart(*m_held[in_column]->GetSqlData(), *io_request.GetSqlData(),
                                                      io_request.GetOffset(), io_request.GetMaxSize());
        }
        // A row reached again by bookmark: its tag has what this warns of.
        ETRowWarnings::Capture dropped(m_rowWarnings);
        const bool more = m_relation.RetrieveData(in_column, io_request);
        // The result of the capture is discarded, so no tag is posted from this read.
        dropped.End();
        return more;
    }

    bool ETRowWarningsRelation::MarkCell(vireo_uint16 in_column)
    {
        if (m_tagColumn == in_column)
        {
            return false;
        }
        return m_relation.MarkCell(in_column);
    }

    // Moves the input and, when enabled, holds the new row with its tag. The old row is given up
    // first, so a failed move leaves neither stale values nor a stale tag.
    bool ETRowWarningsRelation::DoMove(const ETMoveRequest& in_request)
    {
        m_isHeld = false;
        m_tag = ETRowWarnings::NO_WARNINGS;
        if (!m_relation.Move(in_request))
        {
            return false;
        }
        if (!m_isEnabled)
        {
            return true;
        }
        // After the move: what the input computed to reach its row (a filter
        // over rows it passed) stays with the call, as it did before.
        ETRowWarnings::Capture capture(m_rowWarnings);
        for (vireo_uint16 column = 0; column < m_held.size(); ++column)
        {
            DataRequest* held = m_held[column].Get();
            if (nullptr != held)
            {
                ETRelationalRetriever::ReadWhole(m_relation, column, *held);
            }
        }
        // This has to run before the capture ends: warnings that the input itself kept with its
        // row then become part of this row's tag.
        m_relation.PostRowWarnings();
        m_tag = capture.End();
        // Set last, so if a read above throws, the row does not count as held and its tag stays
        // NO_WARNINGS.
        m_isHeld = true;
        return true;
    }

    void ETRowWarningsRelation::GetBookmark(unsigned char* out_bookmark)
    {
        m_relation.GetBookmark(out_bookmark);
    }

    vireo_uint16 ETRowWarningsRelation::GetBookmarkSize()
    {
        return m_relation.GetBookmarkSize();
    }

    bool ETRowWarningsRelation::GotoBookmark(const unsigned char* in_bookmark)
    {
        // A row reached by bookmark is not captured again. Its columns are read from the input on
        // demand, and RetrieveData drops the warnings of those that would otherwise be held.
        m_isHeld = false;
        m_tag = ETRowWarnings::NO_WARNINGS;
        return m_relation.MoveToBookmark(in_bookmark);
    }
}
}
