#ifndef VIREO_SQLENGINE_ETINSQPREDICATE_H
#define VIREO_SQLENGINE_ETINSQPREDICATE_H

#include "SQLEngine/Executor/ETree/Boolean/ETComplexBooleanExpr.h"
#include "SQLEngine/RURExt/RURExtBinaryBooleanFunctor.h"

namespace Vireo
{
namespace SQLEngine
{
    // left IN (subquery). On its own the node compares through the data
    // engine's equality functor, which also decides what a NULL means: TRUE
    // at the first row it answers TRUE for, UNKNOWN when it answered UNKNOWN
    // for some row, else FALSE. The typed and character forms derive from
    // it with an empty functor and compare themselves. All forms share the
    // node type, the log text and the visitor entry.
    class ETInSQPredicate : public ETComplexBooleanExpr
    {
    public:
        // Takes in_functor over (it may be empty) and binds it to the left
        // and then the right buffer. A null operand raises
        // SEInvalidArgumentException; the functor is deleted with the holder.
        ETInSQPredicate(const Support::SqlTypeMetadata& in_metadata, Support::SharedPtr<ETValueExpr> in_left,
                        Support::AutoPtr<ETRelationalExpr> in_right,
                        Support::AutoPtr<RURExtBinaryBooleanFunctor> in_functor);

        // Deletes the functor, then the base's buffers and operands.
        ~ETInSQPredicate() override;

        // A null visitor fails the assertion "in_visitor".
        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        // "ETInSQPredicate", for every form.
        Support::vireo_wstring GetLogString() const override;

        // The left value is read before the subquery is rewound, and a NULL
        // one is given to the functor like any other. Without a functor,
        // an assertion fails.
        ETBoolean Evaluate() override;

    protected:
        const ETMoveRequest& GetMoveRequest() const
        {
            return m_moveRequest;
        }

    private:
        const ETMoveRequest m_moveRequest;
        Support::AutoPtr<RURExtBinaryBooleanFunctor> m_functor;
    };
}
}

#endif
