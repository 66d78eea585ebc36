#ifndef VIREO_SQLENGINE_ETDMLMATERIALIZER_H
#define VIREO_SQLENGINE_ETDMLMATERIALIZER_H

namespace Vireo
{
namespace SQLEngine
{
    class RURExtExecutorContext;

    // The part of the materializer that builds data-changing statements. So
    // far it answers only how their returned rows are handed over.
    class ETDmlMaterializer
    {
    public:
        // The context is the executor's and outlives this object.
        explicit ETDmlMaterializer(RURExtExecutorContext& in_context);

        ~ETDmlMaterializer();

        // Whether the rows a statement returns for a parameter array form
        // one result set: the result factories' own answer, so that a
        // statement and its factory never disagree.
        bool ShouldCoalesceResultsets() const;

    private:
        ETDmlMaterializer(const ETDmlMaterializer&) = delete;
        ETDmlMaterializer& operator=(const ETDmlMaterializer&) = delete;

        RURExtExecutorContext& m_context;
    };
}
}

#endif
