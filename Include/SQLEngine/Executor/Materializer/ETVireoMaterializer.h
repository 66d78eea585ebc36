#ifndef VIREO_SQLENGINE_ETVIREOMATERIALIZER_H
#define VIREO_SQLENGINE_ETVIREOMATERIALIZER_H

namespace Vireo
{
namespace SQLEngine
{
    class RURExtExecutorContext;

    // The engine's default materializer: turns an optimized algebraic tree
    // into an execution tree on the executor context it is made for.
    class ETVireoMaterializer
    {
    public:
        // A null context fails the assertion.
        explicit ETVireoMaterializer(RURExtExecutorContext* in_context);

        virtual ~ETVireoMaterializer();

        RURExtExecutorContext* GetExecutorContext() const
        {
            return m_context;
        }

    private:
        ETVireoMaterializer(const ETVireoMaterializer&) = delete;
        ETVireoMaterializer& operator=(const ETVireoMaterializer&) = delete;

        RURExtExecutorContext* m_context;
    };
}
}

#endif
