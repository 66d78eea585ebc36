#ifndef VIREO_SQLENGINE_ETDISTINCTMOVE_H
#define VIREO_SQLENGINE_ETDISTINCTMOVE_H

#include <optional>
#include <string>
#include <vector>

#include "SQLEngine/Executor/ETRowWarnings.h"
#include "SQLEngine/Executor/ETree/Relational/ETUnaryRelationalExpr.h"
#include "SQLEngine/Executor/TemporaryTable/ETKeySet.h"
#include "SQLEngine/Executor/TemporaryTable/ETRowComparator.h"
#include "Support/AutoPtr.h"
#include "Support/DataRequest.h"

namespace Vireo
{
namespace RUR
{
    class IColumns;
}

namespace SQLEngine
{
    class ETRowListener;
    class RURExtDataEngineContext;

    // Removes adjacent duplicates from an input sorted on its key columns:
    // each move delivers one row per run of rows with equal keys, and tells
    // the row listener (when set) of every input row of the run while that
    // row is the input's current one. The keys of the current and the
    // previous input row are kept in two caches, a long-data key whole (so
    // that values sharing their first bytes stay apart) and any other of its
    // column's width; a key value longer than its cache is kept in part,
    // and then the input is moved
    // back to the delivered row, unless the materializer guaranteed that no
    // key value is that long (the no-long-data flag): then the input is
    // never moved back, and after a read-ahead only key columns can be read.
    //
    // A character key delivers the greatest of its run's values by their
    // bytes: values its collation finds equal may differ (in trailing
    // blanks under the byte-wise one), and so every road of a DISTINCT or
    // GROUP BY answers the same value, however the rows were ordered, the
    // hash-aggregation store as well. A key kept in part for some row of the
    // run is the delivered row's.
    //
    // Over a result set's rows, with a conversion below, the delivered row
    // stands for its run's warnings too: each input row's (those of reading
    // its keys, and the tag its keeping input posts for it), merged
    // (ETRowWarnings::Merge).
    class ETDistinctMove : public ETUnaryRelationalExpr
    {
    public:
        // In order: a null operand raises SEInvalidArgumentException; a
        // memory token is taken; null or empty key columns raise
        // SEInvalidArgumentException; the caches are made and their two
        // blocks reserved and allocated under the token (RURException
        // "RURMemAllocErr" when they cannot be had). The token is given back
        // when a later step fails.
        ETDistinctMove(Support::AutoPtr<ETRelationalExpr> in_operand, Support::AutoPtr<RUR::IColumns> in_distinctCols,
                       const std::vector<unsigned short>& in_distinctColNums, RURExtDataEngineContext& in_context,
                       bool in_guaranteedNoLOB);

        // Gives the memory token back, with the cache blocks.
        ~ETDistinctMove() override;

        // Not owned; null fails the assertion.
        void SetRowListener(ETRowListener* in_rowListener);

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        // "ETDistinctMove".
        Support::vireo_wstring GetLogString() const override;

        // The input with the caller's cursor type and no row limit.
        void Open(const Context& in_context) override;

        void Close() override;

        bool IsOpen() const override;

        void Reset() override;

        RUR::IColumn* GetColumn(vireo_uint16 in_column) override;
        RUR::IColumns* GetColumns() override;
        vireo_uint16 GetColumnCount() override;

        // False.
        bool GetRowCount(vireo_uint64& out_rowCount) override;
        bool IsOffsetSupported() override;
        bool MarkCell(vireo_uint16 in_column) override;

        // 0: no bookmarks of its own; GotoBookmark raises
        // SEInvalidOperationException.
        vireo_uint16 GetBookmarkSize() override;
        bool GotoBookmark(const unsigned char* in_bookmark) override;

        // Next, or relative 1; another direction raises the support layer's
        // InvalidArgumentException. An input that cannot move back to the
        // delivered row raises SELogicErrorException.
        bool DoMove(const ETMoveRequest& in_request) override;

        // A key column from its cache (unless kept in part), a character
        // one as the run's greatest value; any other column from the input,
        // which must then stand on the delivered row.
        bool RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request) override;

        bool EnableRowWarnings() override;
        void PostRowWarnings() override;

    private:
        struct RowCache
        {
            bool m_hasRow;
            vireo_uint64 m_row;
            std::vector<Support::DataRequest> m_requests;
            std::vector<bool> m_partial;
            // The warnings of reading the row.
            ETRowWarnings::Tag m_tag;
        };

        // The greatest value by bytes a character key took in the run so
        // far; unusable once a value of the run was kept in part.
        struct RunGreatest
        {
            bool m_isCharacter;
            bool m_isWhole;
            bool m_isNull;
            std::string m_bytes;
        };

        void InitCache(RURExtDataEngineContext& in_context);
        Support::DataRequest InitDataRequest(vireo_uint16 in_key);
        void InitRowComparator(RURExtDataEngineContext& in_context);
        bool IsDuplicateRow();
        void FetchCurrentRowIntoCache();
        bool MoveAndFetchData();
        void MoveInputBack(RUR::RURDirection in_direction);
        void CountListenedRow();
        // Folds the current row's character keys into the run's greatest
        // values; the run's first row starts them.
        void FoldRunGreatest(bool in_isRunStart);
        void FlipCache();
        RowCache& CurrentCache();
        void ResetThisOnly();
        void ReleaseToken();

        ETRowListener* m_rowListener;
        Support::AutoPtr<RUR::IColumns> m_distinctCols;
        std::vector<unsigned short> m_distinctColNums;
        Support::AutoPtr<ETKeySet> m_keySet;
        // Made with the key set, which it needs from the start.
        std::optional<ETRowComparator> m_rowComparator;
        bool m_comparatorBound;
        bool m_useCacheB;
        bool m_moreInput;
        RowCache m_cacheA;
        RowCache m_cacheB;
        // The caches' values in key order, rows 0 and 1 of the comparator.
        std::vector<Support::SqlData*> m_valuesA;
        std::vector<Support::SqlData*> m_valuesB;
        std::optional<vireo_uint64> m_currRow;
        std::optional<vireo_uint64> m_rowListenerCounter;
        const void* m_token;
        bool m_guaranteedNoLOB;
        std::vector<RunGreatest> m_runGreatest;
        // The run's greatest values stand for the delivered row: set when a
        // move delivers one, clear while the next run is read (when the
        // listener reads each row's own keys).
        bool m_isRunDelivered;
        ETRowWarnings& m_rowWarnings;
        // Whether rows are tagged (EnableRowWarnings), and the run's tag.
        bool m_tagsRows;
        ETRowWarnings::Tag m_runTag;
    };
}
}

#endif
