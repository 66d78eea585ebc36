/*
 * Delivers one row for each run of neighbouring input rows with equal keys, so rows that count as
 * duplicates must arrive next to each other. DoMove reads on until the key changes, which means
 * reading one row too far; two row caches, flipped at each read, keep the run's last row and the
 * row read ahead apart. RetrieveData serves keys from the caches and other columns from the input,
 * which is stepped back to the run's last row unless the caller has guaranteed that this isn't
 * needed. Row warnings are gathered along the run and posted with the delivered row.
 */
#include "SQLEngine/Executor/ETree/Relational/ETDistinctMove.h"

#include <limits>
#include <string>
#include <utility>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/MemoryManager.h"
#include "RUR/RURConnPropertyKey.h"
#include "RUR/RURExceptionUtilities.h"
#include "RUR/TemporaryTable/RowProperties.h"
#include "RUR/TemporaryTable/TemporaryTable.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/Relational/ETRowListener.h"
#include "SQLEngine/Executor/TemporaryTable/ETBinaryCellComparator.h"
#include "SQLEngine/Executor/TemporaryTable/ETStoredValue.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SELogicErrorException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/AttributeData.h"
#include "Support/InvalidArgumentException.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"

namespace
{
    const char* const DISTINCT_MOVE_FILE = "Executor/ETree/Relational/ETDistinctMove";

    // Shared by the moves that read the input forward.
    const Vireo::SQLEngine::ETMoveRequest DISTINCT_NEXT_ROW(Vireo::RUR::RUR_DIR_NEXT, 0);

    // The directions the operator moves its input back with, and relative.
    const Vireo::RUR::RURDirection DISTINCT_DIR_LAST = static_cast<Vireo::RUR::RURDirection>(1);
    const Vireo::RUR::RURDirection DISTINCT_DIR_PRIOR = static_cast<Vireo::RUR::RURDirection>(3);
    const Vireo::RUR::RURDirection DISTINCT_DIR_RELATIVE = static_cast<Vireo::RUR::RURDirection>(6);

    [[noreturn]] void ThrowDistinctDirectionRefused(int in_line)
    {
        VIREO_THROW(Vireo::Support::InvalidArgumentException(
            Vireo::Support::SupportError(Vireo::Support::VE_ERR_INVALID_ARG),
            std::vector<Vireo::Support::vireo_wstring>{ Vireo::Support::vireo_wstring(DISTINCT_MOVE_FILE),
                                                        Vireo::Support::vireo_wstring(std::to_string(in_line)) }));
    }
}

namespace Vireo
{
namespace SQLEngine
{
    // The memory token is drawn in the initializer list, before the distinct columns are checked.
    // These must name at least one key, and in_distinctColNums gives each key's column number in
    // the input.
    ETDistinctMove::ETDistinctMove(Support::AutoPtr<ETRelationalExpr> in_operand,
                                   Support::AutoPtr<RUR::IColumns> in_distinctCols,
                                   const std::vector<unsigned short>& in_distinctColNums,
                                   RURExtDataEngineContext& in_context, bool in_guaranteedNoLOB) :
        ETUnaryRelationalExpr(std::move(in_operand)),
        m_rowListener(nullptr),
        m_distinctCols(std::move(in_distinctCols)),
        m_distinctColNums(in_distinctColNums),
        m_comparatorBound(false),
        m_useCacheB(false),
        m_moreInput(true),
        m_cacheA{ false, 0, {}, {}, ETRowWarnings::NO_WARNINGS },
        m_cacheB{ false, 0, {}, {}, ETRowWarnings::NO_WARNINGS },
        m_token(RUR::MemoryManager::GetInstance()->GetUniqueMemoryToken()),
        m_guaranteedNoLOB(in_guaranteedNoLOB),
        m_isRunDelivered(false),
        m_rowWarnings(in_context.GetRowWarnings()),
        m_tagsRows(false),
        m_runTag(ETRowWarnings::NO_WARNINGS)
    {
        VIREO_ASSERT(m_token);
        try
        {
            if (m_distinctCols.IsNull() || (0 == m_distinctCols->GetColumnCount()))
            {
                SE_THROW_INVALID_ARG(DISTINCT_MOVE_FILE);
            }
            InitCache(in_context);
            InitRowComparator(in_context);
        }
        catch (...)
        {
            // The destructor doesn't run for an object whose constructor throws, so the token has
            // to be given back here.
            ReleaseToken();
            throw;
        }
    }

    ETDistinctMove::~ETDistinctMove()
    {
        ReleaseToken();
    }

    void ETDistinctMove::SetRowListener(ETRowListener* in_rowListener)
    {
        VIREO_ASSERT(in_rowListener);
        m_rowListener = in_rowListener;
    }

    void ETDistinctMove::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT(in_visitor);
        in_visitor->VisitDistinctMove(this);
    }

    ETNodeType ETDistinctMove::GetNodeType() const
    {
        return ET_NT_DISTINCT_MOVE;
    }

    Support::vireo_wstring ETDistinctMove::GetLogString() const
    {
        return Support::vireo_wstring(L"ETDistinctMove");
    }

    void ETDistinctMove::Open(const Context& in_context)
    {
        // The operand gets a fresh context that carries just the cursor type; other settings of
        // in_context aren't handed down.
        Context inputContext;
        inputContext.SetCursorType(in_context.GetCursorType());
        GetOperand()->Open(inputContext);
    }

    void ETDistinctMove::Close()
    {
        GetOperand()->Close();
        ResetThisOnly();
    }

    bool ETDistinctMove::IsOpen() const
    {
        return GetOperand()->IsOpen();
    }

    void ETDistinctMove::Reset()
    {
        GetOperand()->Reset();
        ResetThisOnly();
    }

    // Columns keep the numbers they have in the input, which is why RetrieveData can compare
    // in_column directly with m_distinctColNums.
    RUR::IColumn* ETDistinctMove::GetColumn(vireo_uint16 in_column)
    {
        return GetOperand()->GetColumn(in_column);
    }

    RUR::IColumns* ETDistinctMove::GetColumns()
    {
        return GetOperand()->GetColumns();
    }

    vireo_uint16 ETDistinctMove::GetColumnCount()
    {
        return GetOperand()->GetColumnCount();
    }

    // The number of runs is known only once the whole input has been read.
    bool ETDistinctMove::GetRowCount(vireo_uint64&)
    {
        return false;
    }

    bool ETDistinctMove::IsOffsetSupported()
    {
        return false;
    }

    bool ETDistinctMove::MarkCell(vireo_uint16)
    {
        return false;
    }

    // A delivered row stands for a whole run, with state in the caches and m_runGreatest that a
    // bookmark of the input could not bring back.
    vireo_uint16 ETDistinctMove::GetBookmarkSize()
    {
        return 0;
    }

    bool ETDistinctMove::GotoBookmark(const unsigned char*)
    {
        SE_THROW_INVALID_OPR("GotoBookmark", DISTINCT_MOVE_FILE);
    }

    // With keys A, A, B the first call reads all three rows, finds that B differs and delivers A;
    // the second starts from B, meets the end and delivers B; the third returns false through
    // m_moreInput.
    bool ETDistinctMove::DoMove(const ETMoveRequest& in_request)
    {
        // The operator runs forward only, and a relative move by 1 is the same as next.
        const bool isNext = (RUR::RUR_DIR_NEXT == in_request.GetDirection()) ||
                            ((DISTINCT_DIR_RELATIVE == in_request.GetDirection()) && (1 == in_request.GetOffset()));
        if (!isNext)
        {
            ThrowDistinctDirectionRefused(__LINE__);
        }
        // Cleared first, so that after a failed move or an exception neither the run's greatest
        // value nor its warnings pass for those of a delivered row.
        m_isRunDelivered = false;
        if (!m_moreInput)
        {
            return false;
        }
        bool found = false;
        for (;;)
        {
            const bool ok = MoveAndFetchData();
            m_moreInput = ok;
            if (!ok)
            {
                // The failed read had already flipped to the other cache. Flipping back makes the
                // run's last row current again.
                FlipCache();
                if (found && !m_guaranteedNoLOB)
                {
                    // The input has run off its end, but columns may still be read from it, so it
                    // goes back to the last row. With an empty input, found is false and there is
                    // no row to return to.
                    MoveInputBack(DISTINCT_DIR_LAST);
                }
                m_isRunDelivered = found;
                return found;
            }
            VIREO_ASSERT(m_currRow.has_value());
            // The first row read has nothing to be compared with and always opens the run.
            if (!found || IsDuplicateRow())
            {
                FoldRunGreatest(!found);
                // A run's first row starts from no warnings, so nothing carries over from the run
                // before.
                m_runTag = m_rowWarnings.Merge(found ? m_runTag : ETRowWarnings::NO_WARNINGS, CurrentCache().m_tag);
                CountListenedRow();
                found = true;
                continue;
            }
            // The row just read starts the next run.
            if (!m_guaranteedNoLOB)
            {
                // The input steps back onto the run's last row and m_currRow with it, so the next
                // call reads the differing row again. With the guarantee the input stays one row
                // ahead, and the cached copy is used instead.
                MoveInputBack(DISTINCT_DIR_PRIOR);
                *m_currRow -= 1;
            }
            // Makes the run's last row current; the other cache is left holding the row that opens
            // the next run.
            FlipCache();
            m_isRunDelivered = true;
            return true;
        }
    }

    bool ETDistinctMove::RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request)
    {
        for (size_t key = 0; key < m_distinctColNums.size(); ++key)
        {
            if (m_distinctColNums[key] != in_column)
            {
                continue;
            }
            const RunGreatest& greatest = m_runGreatest[key];
            // Strings that compare as equal under the collation can still differ in their bytes,
            // so a character key is answered with the greatest spelling in the run, whatever the
            // order of its rows.
            if (m_isRunDelivered && greatest.m_isCharacter && greatest.m_isWhole && !greatest.m_isNull)
            {
                return DeliverStoredValue(false, greatest.m_bytes.data(),
                                          static_cast<vireo_uint32>(greatest.m_bytes.size()), io_request);
            }
            RowCache& cache = CurrentCache();
            // The cache holds just part of this value, so the loop is left and the value is read
            // from the input.
            if (cache.m_partial[key])
            {
                VIREO_ASSERT(!m_guaranteedNoLOB);
                // The input stands on the delivered row.
                break;
            }
            // Keys without a usable greatest value come from the cache of the run's last row.
            const Support::SqlData& cached = *cache.m_requests[key].GetSqlData();
            return DeliverStoredValue(cached.IsNull(), const_cast<Support::SqlData&>(cached).GetBuffer(),
                                      cached.GetLength(), io_request);
        }
        if (in_column >= m_distinctColNums.size())
        {
            // Both numbers count input rows from 0. They agree when the input stands on the last
            // row reported to the listener, and m_currRow is one higher while a row read ahead
            // hasn't been stepped back from.
            VIREO_ASSERT(m_rowListenerCounter && m_currRow && (m_rowListenerCounter == m_currRow));
        }
        return GetOperand()->RetrieveData(in_column, io_request);
    }

    bool ETDistinctMove::EnableRowWarnings()
    {
        // Called first and kept in a local, so that the rows below are switched on whatever
        // MayWarnBelow answers.
        const bool below = EnableChildRowWarnings();
        m_tagsRows = ETRowWarnings::MayWarnBelow(*GetOperand());
        return m_tagsRows || below;
    }

    void ETDistinctMove::PostRowWarnings()
    {
        // Posted only for a delivered run; after a failed move or a Reset there is nothing to
        // report.
        if (m_tagsRows && m_isRunDelivered)
        {
            m_rowWarnings.Post(m_runTag);
        }
    }

    void ETDistinctMove::InitCache(RURExtDataEngineContext& in_context)
    {
        VIREO_ASSERT(m_distinctCols->GetColumnCount() == m_distinctColNums.size());
        const vireo_uint16 keys = m_distinctCols->GetColumnCount();
        vireo_uint64 total = 0;
        for (RowCache* cache : { &m_cacheA, &m_cacheB })
        {
            cache->m_hasRow = false;
            cache->m_requests.clear();
            // Reserving up front keeps the requests from being relocated while pointers to their
            // data are collected below.
            cache->m_requests.reserve(keys);
            cache->m_partial.assign(keys, false);
        }
        m_runGreatest.assign(keys, RunGreatest{ false, false, false, std::string() });
        for (vireo_uint16 key = 0; key < keys; ++key)
        {
            m_runGreatest[key].m_isCharacter =
                m_distinctCols->GetColumn(key)->GetMetadata()->IsAnyCharacterType();
            m_cacheA.m_requests.push_back(InitDataRequest(key));
            m_cacheB.m_requests.push_back(InitDataRequest(key));
            // The comparator works on these pointer lists, so filling a cache anew is enough to
            // show it the new row.
            m_valuesA.push_back(m_cacheA.m_requests.back().GetSqlData());
            m_valuesB.push_back(m_cacheB.m_requests.back().GetSqlData());
            total += RUR::RowProperties::GetMaxColumnWidth(m_distinctCols->GetColumn(key),
                                                           RUR::TemporaryTable::GetMaxCachedLOBSize());
        }
        RUR::MemoryManager* const manager = RUR::MemoryManager::GetInstance();
        // Two blocks are asked for, one for each cache, each as large as a row's widest keys. Keys
        // of at most 40 and 200 bytes make a total of 240.
        manager->ReserveBlocks(in_context, m_token, 2, total);
        if (0 == manager->AllocateBlocks(in_context, m_token, 2, total, true))
        {
            RUR::RURExceptionUtilities::RURThrowMemAllocException();
        }
    }

    Support::DataRequest ETDistinctMove::InitDataRequest(vireo_uint16 in_key)
    {
        RUR::IColumn* const column = m_distinctCols->GetColumn(in_key);
        Support::DataRequest request(*column->GetMetadata(), true);
        const vireo_uint32 width =
            RUR::RowProperties::GetMaxColumnWidth(column, RUR::TemporaryTable::GetMaxCachedLOBSize());
        // A long key is kept whole: two long values that share their first
        // bytes are still two values. Its cache grows to the longest value
        // and keeps that room.
        const bool isWhole = column->GetMetadata()->IsLOBType() ||
                             (width > static_cast<vireo_uint32>(std::numeric_limits<vireo_int32>::max()));
        // The maximum size is a signed number, so a width above the 32-bit limit could not be
        // passed as it is; -1 asks for the value without a limit.
        request.SetMaxSize(isWhole ? -1 : static_cast<vireo_int32>(width));
        request.SetOffset(0);
        return request;
    }

    void ETDistinctMove::InitRowComparator(RURExtDataEngineContext& in_context)
    {
        std::vector<ETColumnKeyInfo> keys;
        for (vireo_uint16 key = 0; key < m_distinctCols->GetColumnCount(); ++key)
        {
            RUR::IColumn* const column = m_distinctCols->GetColumn(key);
            // The key number is the position in the caches, not the column number in the input,
            // because the comparator reads m_valuesA and m_valuesB.
            keys.push_back(ETColumnKeyInfo(key, *column->GetMetadata(), column->GetCollation(), true));
        }
        RURExtCustomBehaviorProvider* const provider = in_context.GetCustomBehaviorProvider();
        VIREO_ASSERT(provider);
        m_keySet.Reset(new ETKeySet(keys, *provider,
                                    in_context.GetProperty(RUR::RUR_CONN_NULL_COLLATION)->GetUInt32Value()));
        // The comparator is built on the key set, so m_keySet has to exist first and stay in place
        // as long as the comparator is used.
        m_rowComparator.emplace(*m_keySet);
    }

    bool ETDistinctMove::IsDuplicateRow()
    {
        if (!m_comparatorBound)
        {
            // The two caches are bound once, as rows 0 and 1. Which of them is current makes no
            // difference to a test for equality.
            m_rowComparator->SetData(&m_valuesA, &m_valuesB);
            m_comparatorBound = true;
        }
        return m_rowComparator->AreEqual(0, 1);
    }

    void ETDistinctMove::FetchCurrentRowIntoCache()
    {
        RowCache& cache = CurrentCache();
        for (size_t key = 0; key < m_distinctColNums.size(); ++key)
        {
            Support::DataRequest& request = cache.m_requests[key];
            // The requests are used again for row after row, so a NULL left by an earlier one is
            // cleared before the input fills in the value.
            request.GetSqlData()->SetNull(false);
            // True means that the input has more of this value than the request took.
            cache.m_partial[key] = GetOperand()->RetrieveData(m_distinctColNums[key], request);
        }
        VIREO_ASSERT(m_currRow);
        cache.m_row = *m_currRow;
        cache.m_hasRow = true;
    }

    // Flips the caches before reading, so the row read last survives in the other one for
    // comparison. On failure the flip stands, and DoMove undoes it.
    bool ETDistinctMove::MoveAndFetchData()
    {
        FlipCache();
        RowCache& cache = CurrentCache();
        if (m_currRow && cache.m_hasRow && (cache.m_row == *m_currRow))
        {
            // The previous move read this row ahead.
            if (m_guaranteedNoLOB)
            {
                // The input already stands on this row, and its keys and warning tag are in the
                // cache, so neither a move nor a fetch is needed.
                return true;
            }
            if (!GetOperand()->Move(DISTINCT_NEXT_ROW))
            {
                SE_THROW_LOGIC_ERROR(DISTINCT_MOVE_FILE);
            }
            *m_currRow += 1;
            return true;
        }
        if (!GetOperand()->Move(DISTINCT_NEXT_ROW))
        {
            return false;
        }
        // Rows are numbered from 0, and an empty m_currRow means that nothing has been read yet.
        m_currRow = m_currRow ? (*m_currRow + 1) : 0;
        if (!m_tagsRows)
        {
            FetchCurrentRowIntoCache();
            return true;
        }
        // Warnings raised while the row is fetched are held back as a tag on its cache. The row
        // may turn out to belong to the next run, whose warnings must not appear with the current
        // one.
        ETRowWarnings::Capture capture(m_rowWarnings);
        FetchCurrentRowIntoCache();
        GetOperand()->PostRowWarnings();
        CurrentCache().m_tag = capture.End();
        return true;
    }

    void ETDistinctMove::MoveInputBack(RUR::RURDirection in_direction)
    {
        // The row moved to has been read before, so a refusal can only mean that the input broke
        // its contract.
        if (!GetOperand()->Move(ETMoveRequest(in_direction, 0)))
        {
            SE_THROW_LOGIC_ERROR(DISTINCT_MOVE_FILE);
        }
    }

    void ETDistinctMove::CountListenedRow()
    {
        // Counts even without a listener, because RetrieveData compares this number with
        // m_currRow.
        m_rowListenerCounter = m_rowListenerCounter ? (*m_rowListenerCounter + 1) : 0;
        if (nullptr != m_rowListener)
        {
            m_rowListener->OnNewRow();
        }
    }

    // Keeps the greatest value of each character key over the run. Where a collation takes abc and
    // ABC as equal, the binary comparison picks abc in whichever order they come.
    void ETDistinctMove::FoldRunGreatest(bool in_isRunStart)
    {
        const ETBinaryCellComparator bytes;
        const RowCache& cache = CurrentCache();
        for (size_t key = 0; key < m_runGreatest.size(); ++key)
        {
            RunGreatest& greatest = m_runGreatest[key];
            if (!greatest.m_isCharacter || (!in_isRunStart && !greatest.m_isWhole))
            {
                continue;
            }
            if (cache.m_partial[key])
            {
                // A value that didn't fit can't be compared in full, so the key is given up for
                // the rest of the run and RetrieveData turns to the cache or the input.
                greatest.m_isWhole = false;
                continue;
            }
            // A run's keys are all NULL or none is.
            Support::SqlData& value = *cache.m_requests[key].GetSqlData();
            if (in_isRunStart)
            {
                greatest.m_isWhole = true;
                greatest.m_isNull = value.IsNull();
            }
            if (value.IsNull())
            {
                continue;
            }
            const char* const data = static_cast<const char*>(value.GetBuffer());
            const vireo_uint32 length = value.GetLength();
            // A run's first value replaces whatever the previous run left, without a comparison.
            if (in_isRunStart || (0 < bytes.Compare(data, length, greatest.m_bytes.data(),
                                                    static_cast<vireo_uint32>(greatest.m_bytes.size()))))
            {
                // The string keeps its room from run to run.
                greatest.m_bytes.assign(data, length);
            }
        }
    }

    // After a delivered run the current cache is its last row. Each flip in DoMove and
    // MoveAndFetchData has to keep this true.
    void ETDistinctMove::FlipCache()
    {
        m_useCacheB = !m_useCacheB;
    }

    ETDistinctMove::RowCache& ETDistinctMove::CurrentCache()
    {
        return m_useCacheB ? m_cacheB : m_cacheA;
    }

    // Returns to the state before the first row but keeps the buffers. The m_hasRow flags matter
    // because row numbers start again from 0: an old cache with a matching number would be taken
    // for a row read ahead.
    void ETDistinctMove::ResetThisOnly()
    {
        m_currRow.reset();
        m_rowListenerCounter.reset();
        m_cacheA.m_hasRow = false;
        m_cacheB.m_hasRow = false;
        m_comparatorBound = false;
        m_useCacheB = false;
        m_moreInput = true;
        m_isRunDelivered = false;
        m_runTag = ETRowWarnings::NO_WARNINGS;
    }

    void ETDistinctMove::ReleaseToken()
    {
        if (nullptr != m_token)
        {
            RUR::MemoryManager::GetInstance()->ReleaseMemoryToken(m_token);
            // Cleared so that a further call doesn't release the token twice.
            m_token = nullptr;
        }
    }
}
}
