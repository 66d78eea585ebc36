#ifndef VIREO_SQLENGINE_ETMATERIALIZER_H
#define VIREO_SQLENGINE_ETMATERIALIZER_H

#include "Support/SharedPtr.h"

namespace Vireo
{
namespace RUR
{
    class IConnection;
}

namespace Support
{
    class ILogger;
}

namespace SQLEngine
{
    class AEStatement;
    class IFunctorFactory;
    class AEValueExpr;
    class ETStatement;
    class ETValueExpr;
    class RURExtExecutorContext;

    // Turns an optimized algebraic statement into an execution tree for the
    // executor context it is made on. The entry points check their argument
    // and hand the node to a protected step that each materializer answers.
    class ETMaterializer
    {
    public:
        // A null context fails the assertion "in_context".
        explicit ETMaterializer(RURExtExecutorContext* in_context);

        virtual ~ETMaterializer();

        RURExtExecutorContext* GetExecutorContext() const;

        // The connection of the statement being materialized.
        RUR::IConnection* GetConnection() const;

        // The executor context's RUR log.
        Support::ILogger* GetRURLog() const;

        // The data engine's functor factory, taken at construction; may be
        // null.
        IFunctorFactory* GetFunctorFactory() const;

        // A new statement, referenced only by the holder returned; a null
        // statement fails the assertion "in_aet".
        Support::SharedPtr<ETStatement> Materialize(AEStatement* in_aet);

        // The shared execution value built for the node; a null node fails
        // the assertion "in_node".
        Support::SharedPtr<ETValueExpr> MaterializeValueExpr(AEValueExpr* in_node);

    protected:
        // The steps behind the two entry points, given a node that is not
        // null.
        virtual Support::SharedPtr<ETStatement> DoMaterialize(AEStatement* in_aet) = 0;
        virtual Support::SharedPtr<ETValueExpr> DoMaterializeValueExpr(AEValueExpr* in_node) = 0;

    private:
        ETMaterializer(const ETMaterializer&) = delete;
        ETMaterializer& operator=(const ETMaterializer&) = delete;

        RURExtExecutorContext* m_executorContext;

        // Not owned.
        IFunctorFactory* m_functorFactory;
    };
}
}

#endif
