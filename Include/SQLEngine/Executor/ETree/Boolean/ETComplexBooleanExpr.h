#ifndef VIREO_SQLENGINE_ETCOMPLEXBOOLEANEXPR_H
#define VIREO_SQLENGINE_ETCOMPLEXBOOLEANEXPR_H

#include "SQLEngine/Executor/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/Executor/ETree/ETBinaryExprT.h"
#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "SQLEngine/Executor/ETree/Relational/ETMoveRequest.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/Executor/ETree/Value/ETCorrelatedValueCache.h"
#include "Support/AutoPtr.h"
#include "Support/DataRequest.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    // The base of the predicates that test one shared value against column 0
    // of the rows of an owned subquery (IN, and comparisons with ANY or
    // ALL). Both sides are read into two buffers made once, at construction,
    // for the one comparison type; the functors of the derived nodes keep
    // their addresses, so the buffers are never replaced and the node is
    // neither copied nor moved. Whether the node is open is the operands'
    // state. Given a cache of a correlated subquery's rows by the outer
    // values it reads, outer values met before are answered from the rows
    // kept for them, compared with each row's left value.
    class ETComplexBooleanExpr
        : public ETBinaryExprT<ETBooleanExpr, ETValueExpr, ETRelationalExpr, Support::SharedPtr<ETValueExpr>,
                               Support::AutoPtr<ETRelationalExpr>>
    {
    public:
        // Destroys the right buffer, then the left one, deletes the subquery
        // and releases the left value; closes neither.
        ~ETComplexBooleanExpr() override;

        // The left value, then the subquery with a default context; when the
        // subquery cannot be opened the left value is closed again and the
        // same exception passes on.
        void Open() override;

        // Both operands, and only when both are open.
        void Close() override;

        // The subquery is not asked when the left value is closed.
        bool IsOpen() const override;

        // Both, always.
        void Reset() override;

        // Only for a correlated subquery; not null. The statement's memory
        // manager clears it at each execution.
        void SetValueCache(Support::AutoPtr<ETCorrelatedValueCache> in_cache);

    protected:
        // The rule that folds the rows' answers: the answer that ends the scan
        // at once, and the result when the rows run out with no NULL met (also
        // the result of an empty subquery when a NULL left value decides).
        struct ScanRule
        {
            ETBooleanValue m_decisive;
            ETBooleanValue m_exhausted;
        };

        // ANY and IN: TRUE at the first row that holds, else FALSE. ALL:
        // FALSE at the first row that fails, else TRUE (also over no row).
        static constexpr ScanRule ANY_RULE = { ET_TRUE, ET_FALSE };
        static constexpr ScanRule ALL_RULE = { ET_FALSE, ET_TRUE };

        // Takes the subquery over and a reference on the left value. A null
        // operand raises SEInvalidArgumentException after the subquery is
        // deleted and the reference released; so does a failure to make a
        // buffer.
        ETComplexBooleanExpr(const Support::SqlTypeMetadata& in_metadata, Support::SharedPtr<ETValueExpr> in_left,
                             Support::AutoPtr<ETRelationalExpr> in_right);

        // Both buffers not NULL and at length 0.
        void ResetCache();

        // Column 0 of the subquery's current row into the right buffer; the
        // previous row's NULL flag and length are cleared first.
        void FillRightData();

        Support::DataRequest& GetLeftData()
        {
            return m_leftData;
        }

        Support::DataRequest& GetRightData()
        {
            return m_rightData;
        }

        // The one evaluation of every subquery predicate. It clears the
        // buffers. With a cache, and kept rows for the current outer values,
        // it reads the left value and folds the rows kept; those answer when
        // they decide or are all the subquery's rows, and the answer is kept
        // for the outer values and that left value. Otherwise it rewinds
        // the subquery (the subquery may be correlated, so it runs again on
        // every call) and reads the left value once, in the order
        // in_leftFirst names (after the kept rows, the value they were
        // folded with). When in_nullLeftDecides and the left value is NULL,
        // one move answers: UNKNOWN with a row, else the rule's exhausted
        // result. Otherwise each row is moved to, read and given to
        // in_rowAnswer: the rule's decisive answer returns at once, UNKNOWN
        // is remembered, anything else reads on. With a cache that may still
        // keep, the rows read are kept for the outer values, marked whole
        // when the scan ran out; once it may not, they are only read.
        // Nothing is allocated but the kept rows.
        template <typename RowAnswer>
        ETBoolean ScanSubquery(const ScanRule& in_rule, const ETMoveRequest& in_move, bool in_leftFirst,
                               bool in_nullLeftDecides, RowAnswer&& in_rowAnswer)
        {
            ResetCache();
            bool keeping = false;
            bool leftRead = false;
            if (!m_cache.IsNull() && m_cache->ReadKey())
            {
                if (const ETCorrelatedValueCache::Kept* kept = m_cache->Find())
                {
                    m_left->RetrieveData(m_leftData);
                    leftRead = true;
                    ETBooleanValue answer = in_rule.m_exhausted;
                    if (m_cache->FindAnswer(*m_leftData.GetSqlData(), answer))
                    {
                        return answer;
                    }
                    if (FoldKeptValues(*kept, in_rule, in_nullLeftDecides, in_rowAnswer, answer))
                    {
                        m_cache->KeepAnswer(answer);
                        return answer;
                    }
                }
                keeping = m_cache->CanKeep() && m_cache->BeginValues();
            }
            if (leftRead || in_leftFirst)
            {
                if (!leftRead)
                {
                    m_left->RetrieveData(m_leftData);
                }
                m_right->Reset();
            }
            else
            {
                m_right->Reset();
                m_left->RetrieveData(m_leftData);
            }
            const bool leftDecides = in_nullLeftDecides && m_leftData.GetSqlData()->IsNull();
            bool nullSeen = false;
            while (m_right->Move(in_move))
            {
                if (leftDecides && !keeping)
                {
                    return ET_UNKNOWN;
                }
                FillRightData();
                keeping = keeping && m_cache->AddValue(*m_rightData.GetSqlData());
                const ETBooleanValue answer = leftDecides ? ET_UNKNOWN : ETBooleanValue(in_rowAnswer());
                if (leftDecides || (in_rule.m_decisive == answer))
                {
                    if (keeping)
                    {
                        m_cache->KeepValues(false);
                    }
                    return answer;
                }
                if (ET_UNKNOWN == answer)
                {
                    nullSeen = true;
                }
            }
            if (keeping)
            {
                m_cache->KeepValues(true);
            }
            return nullSeen ? ET_UNKNOWN : in_rule.m_exhausted;
        }

        // A typed node's answer for the row now in the right buffer: a NULL
        // row is UNKNOWN without asking the functor, which compares present
        // values only.
        template <typename F>
        ETBooleanValue TypedRowAnswer(const F& in_functor) const
        {
            if (m_rightData.GetSqlData()->IsNull())
            {
                return ET_UNKNOWN;
            }
            return in_functor() ? ET_TRUE : ET_FALSE;
        }

    private:
        ETComplexBooleanExpr(const ETComplexBooleanExpr&) = delete;
        ETComplexBooleanExpr& operator=(const ETComplexBooleanExpr&) = delete;

        // A kept row into the right buffer, as FillRightData reads one.
        void LoadRightData(const ETCorrelatedValueCache::Value& in_value);

        // ScanSubquery's fold over kept rows: true, with the answer, when
        // they decide it or are all the subquery's rows.
        template <typename RowAnswer>
        bool FoldKeptValues(const ETCorrelatedValueCache::Kept& in_kept, const ScanRule& in_rule,
                            bool in_nullLeftDecides, RowAnswer& in_rowAnswer, ETBooleanValue& out_answer)
        {
            if (in_nullLeftDecides && m_leftData.GetSqlData()->IsNull())
            {
                out_answer = in_kept.m_values.empty() ? in_rule.m_exhausted : ET_UNKNOWN;
                return in_kept.m_isWhole || !in_kept.m_values.empty();
            }
            bool nullSeen = false;
            for (const ETCorrelatedValueCache::Value& value : in_kept.m_values)
            {
                LoadRightData(value);
                const ETBooleanValue answer = in_rowAnswer();
                if (in_rule.m_decisive == answer)
                {
                    out_answer = answer;
                    return true;
                }
                if (ET_UNKNOWN == answer)
                {
                    nullSeen = true;
                }
            }
            out_answer = nullSeen ? ET_UNKNOWN : in_rule.m_exhausted;
            return in_kept.m_isWhole;
        }

        // Declared left before right, so that the right buffer goes first.
        Support::DataRequest m_leftData;
        Support::DataRequest m_rightData;
        Support::AutoPtr<ETCorrelatedValueCache> m_cache;
    };
}
}

#endif
