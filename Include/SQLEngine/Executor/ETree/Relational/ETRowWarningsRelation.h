#ifndef VIREO_SQLENGINE_ETROWWARNINGSRELATION_H
#define VIREO_SQLENGINE_ETROWWARNINGSRELATION_H

#include <vector>

#include "SQLEngine/Executor/ETRowWarnings.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "Support/AutoPtr.h"
#include "Support/DataRequest.h"

namespace Vireo
{
namespace RUR
{
    class IConnection;
    class RURResultSetColumns;
}

namespace SQLEngine
{
    class RURExtDataEngineContext;

    // The input of an operator that keeps its rows (a sort, a join's side),
    // with one column more after the input's own: the row's warnings tag
    // (ETRowWarnings; an unsigned INTEGER, never NULL), which the operator
    // keeps with the row and posts again when the row is fetched. Until
    // Enable it only passes the input on, its tag always 0. Enabled, each
    // move reads the row's values whole, as the operator's result set reads
    // its own, capturing their warnings and those that a keeping operator
    // below posts for its current row: that is the tag. Its reads are then
    // served from those values; read again on a row reached by bookmark,
    // such a value warns of nothing more, its row's tag having it. A long
    // value of unbounded length is not read ahead (a conversion yielding
    // one cuts nothing): its reads pass on, warnings and all. The wrapper
    // is no tree node, so visitors never reach it.
    class ETRowWarningsRelation : public ETRelationalExpr
    {
    public:
        // The input is borrowed.
        ETRowWarningsRelation(ETRelationalExpr& in_relation, ETRowWarnings& in_rowWarnings,
                              RUR::IConnection& in_connection);

        // The input goes with the wrapper.
        ETRowWarningsRelation(Support::AutoPtr<ETRelationalExpr> in_relation, ETRowWarnings& in_rowWarnings,
                              RUR::IConnection& in_connection);

        ~ETRowWarningsRelation() override;

        // The input wrapped for the statement's tags when anything below
        // in_below may warn (ETRowWarnings::MayWarnBelow), else null.
        static Support::AutoPtr<ETRowWarningsRelation> Tagging(ETRelationalExpr& in_input, ETNode& in_below,
                                                               RURExtDataEngineContext& in_context);

        // From the next move on.
        void Enable();

        bool IsEnabled() const
        {
            return m_isEnabled;
        }

        // The tag's column: the input's column count.
        vireo_uint16 GetTagColumn() const
        {
            return m_tagColumn;
        }

        // A request for the tag column, ready for the keeping operator to
        // read a kept row's tag into; then PostStoredTag posts it again.
        Support::DataRequest& GetStoredTagRequest();

        void PostStoredTag();

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;
        ETNodeType GetNodeType() const override;
        vireo_uint32 GetChildCount() const override;
        ETNode* GetChild(vireo_uint32 in_index) override;
        Support::vireo_wstring GetLogString() const override;

        void Close() override;
        bool IsOpen() const override;
        void Reset() override;
        void Open(const Context& in_context) override;

        RUR::IColumn* GetColumn(vireo_uint16 in_column) override;
        // Built at the first call and kept.
        RUR::IColumns* GetColumns() override;
        vireo_uint16 GetColumnCount() override;
        bool GetDataNeeded(vireo_uint16 in_column) override;
        bool GetRowCount(vireo_uint64& out_rowCount) override;
        bool IsOffsetSupported() override;
        bool RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request) override;
        bool MarkCell(vireo_uint16 in_column) override;
        bool DoMove(const ETMoveRequest& in_request) override;

        void GetBookmark(unsigned char* out_bookmark) override;
        vireo_uint16 GetBookmarkSize() override;
        // The row reached is read live.
        bool GotoBookmark(const unsigned char* in_bookmark) override;

    private:
        ETRowWarningsRelation(const ETRowWarningsRelation&) = delete;
        ETRowWarningsRelation& operator=(const ETRowWarningsRelation&) = delete;

        void WriteTag(Support::SqlData& io_data) const;

        Support::AutoPtr<ETRelationalExpr> m_owned;
        ETRelationalExpr& m_relation;
        ETRowWarnings& m_rowWarnings;
        const vireo_uint16 m_tagColumn;
        Support::AutoPtr<RUR::IColumn> m_tagColumnInfo;
        Support::AutoPtr<RUR::RURResultSetColumns> m_columns;
        Support::AutoPtr<Support::DataRequest> m_storedTag;
        // Per input column: null, or the holder of the row's value.
        std::vector<Support::AutoPtr<Support::DataRequest>> m_held;
        bool m_isEnabled;
        // Whether m_held and m_tag are the current row's.
        bool m_isHeld;
        ETRowWarnings::Tag m_tag;
    };
}
}

#endif
