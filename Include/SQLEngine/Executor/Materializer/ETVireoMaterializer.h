#ifndef VIREO_SQLENGINE_ETVIREOMATERIALIZER_H
#define VIREO_SQLENGINE_ETVIREOMATERIALIZER_H

#include "SQLEngine/Executor/Materializer/ETMaterializer.h"

namespace Vireo
{
namespace SQLEngine
{
    // The engine's default materializer. It builds no node kind yet: both
    // steps raise SEInvalidOperationException naming their entry point.
    class ETVireoMaterializer : public ETMaterializer
    {
    public:
        // A null context fails the assertion.
        explicit ETVireoMaterializer(RURExtExecutorContext* in_context);

        ~ETVireoMaterializer() override;

    protected:
        Support::SharedPtr<ETStatement> DoMaterialize(AEStatement* in_aet) override;
        Support::SharedPtr<ETValueExpr> DoMaterializeValueExpr(AEValueExpr* in_node) override;

    private:
        ETVireoMaterializer(const ETVireoMaterializer&) = delete;
        ETVireoMaterializer& operator=(const ETVireoMaterializer&) = delete;
    };
}
}

#endif
