#ifndef VIREO_SQLENGINE_ETINVLPREDICATE_H
#define VIREO_SQLENGINE_ETINVLPREDICATE_H

#include <optional>

#include "SQLEngine/Executor/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/Executor/ETree/ETBinaryExprT.h"
#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/RURExt/RURExtBinaryBooleanFunctor.h"
#include "Support/AutoPtr.h"
#include "Support/DataRequest.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    // value IN (item, ...) through the data engine's equality functor. The
    // value is read once per row, the items one by one into one buffer until
    // the first match. A NULL on either side, or an UNKNOWN answer, makes a
    // row without a match UNKNOWN, as the OR of the equalities would be.
    class ETInVLPredicate
        : public ETBinaryExprT<ETBooleanExpr, ETValueExpr, ETValueList, Support::SharedPtr<ETValueExpr>,
                               Support::AutoPtr<ETValueList>>
    {
    public:
        // Takes the list and in_functor over (in_functor may be null), also
        // when construction raises: a null operand raises
        // SEInvalidArgumentException; a buffer that cannot be made for
        // in_metadata raises what its factory raises.
        ETInVLPredicate(const Support::SqlTypeMetadata& in_metadata, Support::SharedPtr<ETValueExpr> in_left,
                        Support::AutoPtr<ETValueList> in_list, RURExtBinaryBooleanFunctor* in_functor);

        // Deletes the functor, the right buffer, the left buffer, the list,
        // then releases the left operand.
        ~ETInVLPredicate() override;

        // A null visitor fails the assertion "in_visitor".
        void AcceptVisitor(ETNodeVisitor* in_visitor) override;

        ETNodeType GetNodeType() const override;

        // "ETInVLPredicate".
        Support::vireo_wstring GetLogString() const override;

        // Left operand, then the list.
        void Close() override;
        void Reset() override;
        void Open() override;

        // The left operand's only.
        bool IsOpen() const override;

        // A pair of values without a functor fails the assertion
        // "!m_functor.IsNull()".
        ETBoolean Evaluate() override;

    protected:
        // The buffers of the left value and of the item being read, made for
        // the predicate's type at construction and kept as long as the node.
        Support::DataRequest& LeftRequest()
        {
            return *m_leftRequest;
        }

        Support::DataRequest& RightRequest()
        {
            return *m_rightRequest;
        }

        // Clears the NULL flag and the length of both buffers.
        void ResetCache();

    private:
        ETInVLPredicate(Support::AutoPtr<RURExtBinaryBooleanFunctor> in_functor,
                        const Support::SqlTypeMetadata& in_metadata, Support::SharedPtr<ETValueExpr> in_left,
                        Support::AutoPtr<ETValueList> in_list);

        ETInVLPredicate(const ETInVLPredicate&) = delete;
        ETInVLPredicate& operator=(const ETInVLPredicate&) = delete;

        // Both buffers for in_metadata (whole values), then the functor bound
        // to them. Runs once.
        void Initialize(const Support::SqlTypeMetadata& in_metadata);

        // Empty until Initialize makes them; never replaced after, since the
        // functor keeps their addresses.
        std::optional<Support::DataRequest> m_leftRequest;
        std::optional<Support::DataRequest> m_rightRequest;
        Support::AutoPtr<RURExtBinaryBooleanFunctor> m_functor;
    };
}
}

#endif
