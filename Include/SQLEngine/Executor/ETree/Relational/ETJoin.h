#ifndef VIREO_SQLENGINE_ETJOIN_H
#define VIREO_SQLENGINE_ETJOIN_H

#include "RUR/IColumns.h"
#include "SQLEngine/Executor/ETree/Relational/ETBinaryRelationalExpr.h"
#include "SQLEngine/Executor/ETree/Relational/ETBookmarkSize.h"

namespace Vireo
{
namespace SQLEngine
{
    class ETBooleanExpr;

    // The base of the joins: the left input's columns, then the right
    // input's. Its bookmark is the left input's bookmark followed by the
    // right one's. The join condition, where there is one, is no child, so
    // tree walks never reach it.
    class ETJoin : public ETBinaryRelationalExpr, private RUR::IColumns
    {
    public:
        ~ETJoin() override;

        bool IsJoinExpr() override;
        ETJoin* GetAsJoin() override;

        RUR::IColumn* GetColumn(vireo_uint16 in_column) override;

        // The join itself as a column list, which asks the virtual
        // GetColumn and GetColumnCount: a join that reorders its columns
        // reorders this list too.
        RUR::IColumns* GetColumns() override;

        vireo_uint16 GetColumnCount() override;

        // The input's answer for its column; an index beyond the join's
        // columns raises SEInvalidArgumentException.
        bool GetDataNeeded(vireo_uint16 in_column) override;

        // Read from the inputs on the first call and kept for the life of
        // the node. 0 when either input has no bookmarks, or when the two
        // sizes sum above 65535, which 16 bits cannot tell.
        vireo_uint16 GetBookmarkSize() override;

        // The left bookmark, then the right one. Before GetBookmarkSize or
        // without bookmarks: assertion failure.
        void GetBookmark(unsigned char* out_bookmark) override;

        // Positions the left input; only when that succeeds the right one.
        bool GotoBookmark(const unsigned char* in_bookmark) override;

        RUR::IColumn* GetColumn(vireo_uint16 in_column) const override;
        vireo_uint16 GetColumnCount() const override;
        void LogColumns(Support::ILogger* in_log) const override;

    protected:
        // A null input raises SEInvalidArgumentException.
        ETJoin(Support::AutoPtr<ETRelationalExpr> in_left, Support::AutoPtr<ETRelationalExpr> in_right);

        // The left input's column count, taken at construction.
        vireo_uint16 GetLeftColumnCount() const
        {
            return m_leftColumnCount;
        }

        vireo_uint16 GetLeftBookmarkSize() const
        {
            return m_leftBookmarkSize;
        }

        vireo_uint16 GetRightBookmarkSize() const
        {
            return m_rightBookmarkSize;
        }

        // Column in_column as GetColumn routes it: the left input's, or the
        // right input's column in_column minus the left column count.
        bool RetrieveInputData(vireo_uint16 in_column, Support::DataRequest& io_request);
        bool MarkInputCell(vireo_uint16 in_column);

        // Asserts that the sizes were read and that the join has bookmarks.
        void CheckBookmarksUsable(const char* in_unsupportedText);

        // A null join condition raises SEInvalidArgumentException; the
        // constructors of the joins with a condition call it after the
        // base.
        static void CheckCondition(const ETBooleanExpr* in_condition);

    private:
        bool m_bookmarkSizesCached;
        vireo_uint16 m_leftBookmarkSize;
        vireo_uint16 m_rightBookmarkSize;
        vireo_uint16 m_leftColumnCount;
    };
}
}

#endif
