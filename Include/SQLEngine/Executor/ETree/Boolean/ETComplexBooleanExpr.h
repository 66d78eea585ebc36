#ifndef VIREO_SQLENGINE_ETCOMPLEXBOOLEANEXPR_H
#define VIREO_SQLENGINE_ETCOMPLEXBOOLEANEXPR_H

#include "SQLEngine/Executor/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/Executor/ETree/ETBinaryExprT.h"
#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "SQLEngine/Executor/ETree/Relational/ETMoveRequest.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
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
    // state.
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
        // buffers, rewinds the subquery (the subquery may be correlated, so
        // it runs again on every call) and reads the left value once, in the
        // order in_leftFirst names. When in_nullLeftDecides and the left value
        // is NULL, one move answers: UNKNOWN with a row, else the rule's
        // exhausted result. Otherwise each row is moved to, read and given to
        // in_rowAnswer: the rule's decisive answer returns at once, UNKNOWN is
        // remembered, anything else reads on. Nothing is allocated.
        template <typename RowAnswer>
        ETBoolean ScanSubquery(const ScanRule& in_rule, const ETMoveRequest& in_move, bool in_leftFirst,
                               bool in_nullLeftDecides, RowAnswer&& in_rowAnswer)
        {
            ResetCache();
            if (in_leftFirst)
            {
                m_left->RetrieveData(m_leftData);
                m_right->Reset();
            }
            else
            {
                m_right->Reset();
                m_left->RetrieveData(m_leftData);
            }
            if (in_nullLeftDecides && m_leftData.GetSqlData()->IsNull())
            {
                return m_right->Move(in_move) ? ET_UNKNOWN : in_rule.m_exhausted;
            }
            bool nullSeen = false;
            while (m_right->Move(in_move))
            {
                FillRightData();
                const ETBooleanValue answer = in_rowAnswer();
                if (in_rule.m_decisive == answer)
                {
                    return answer;
                }
                if (ET_UNKNOWN == answer)
                {
                    nullSeen = true;
                }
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

        // Declared left before right, so that the right buffer goes first.
        Support::DataRequest m_leftData;
        Support::DataRequest m_rightData;
    };
}
}

#endif
