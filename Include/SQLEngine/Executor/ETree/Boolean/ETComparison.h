#ifndef VIREO_SQLENGINE_ETCOMPARISON_H
#define VIREO_SQLENGINE_ETCOMPARISON_H

#include "SQLEngine/Executor/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/Executor/ETree/ETBinaryExprT.h"
#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "SQLEngine/RURExt/RURExtBinaryBooleanFunctor.h"
#include "SQLEngine/SEDefs.h"
#include "Support/AutoPtr.h"
#include "Support/DataRequest.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    // A comparison of two shared value operands that deliver one SQL type
    // (the caller converts an operand of another type first). Each operand
    // is fetched into a buffer of its own, made once for that type; the
    // typed subclasses cache the buffers' addresses, so the buffers are
    // never replaced and the node is neither copied nor moved. On its own
    // the node runs the data engine's functor.
    class ETComparison
        : public ETBinaryExprT<ETBooleanExpr, ETValueExpr, ETValueExpr, Support::SharedPtr<ETValueExpr>,
                               Support::SharedPtr<ETValueExpr>>
    {
    public:
        // Takes in_functor over (it may be null) and clones in_metadata. A
        // null operand raises SEInvalidArgumentException; the functor is
        // deleted and the other operand released.
        ETComparison(SEComparisonType in_compType, const Support::SqlTypeMetadata& in_metadata,
                     Support::SharedPtr<ETValueExpr> in_left, Support::SharedPtr<ETValueExpr> in_right,
                     RURExtBinaryBooleanFunctor* in_functor);

        // Deletes the functor, then the right and the left buffer, then
        // releases the right and the left operand.
        ~ETComparison() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        // "ETComparison: " and the operator ("EQ" ... "LE").
        Support::vireo_wstring GetLogString() const override;

        // Both operands, unconditionally: unlike AND and OR, a half-open
        // comparison is not undone here.
        void Close() override;
        bool IsOpen() const override;
        void Reset() override;
        void Open() override;

        // Fetches both operands, even after a NULL, and returns the
        // functor's answer.
        ETBoolean Evaluate() override;

        SEComparisonType GetComparisonType() const
        {
            return m_compType;
        }

    protected:
        // Clears the NULL flag and the length of both buffers; every
        // Evaluate starts with it.
        void ResetCache()
        {
            Support::SqlData* left = m_leftData.GetSqlData();
            left->SetNull(false);
            left->SetLength(0);
            Support::SqlData* right = m_rightData.GetSqlData();
            right->SetNull(false);
            right->SetLength(0);
        }

        Support::DataRequest& GetLeftData()
        {
            return m_leftData;
        }

        Support::DataRequest& GetRightData()
        {
            return m_rightData;
        }

    private:
        ETComparison(SEComparisonType in_compType, const Support::SqlTypeMetadata& in_metadata,
                     Support::SharedPtr<ETValueExpr> in_left, Support::SharedPtr<ETValueExpr> in_right,
                     Support::AutoPtr<RURExtBinaryBooleanFunctor> in_functor);

        ETComparison(const ETComparison&) = delete;
        ETComparison& operator=(const ETComparison&) = delete;

        // Whole values, and the functor bound to both buffers. Runs once.
        void Initialize(const Support::SqlTypeMetadata& in_metadata);

        Support::DataRequest m_leftData;
        Support::DataRequest m_rightData;
        SEComparisonType m_compType;
        Support::AutoPtr<RURExtBinaryBooleanFunctor> m_functor;
    };
}
}

#endif
