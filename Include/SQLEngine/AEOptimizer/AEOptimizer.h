#ifndef VIREO_SQLENGINE_AEOPTIMIZER_H
#define VIREO_SQLENGINE_AEOPTIMIZER_H

namespace Vireo
{
namespace SQLEngine
{
    class AEStatement;

    // One rewrite pass over a statement's tree, made for one run; a pass
    // holds only borrowed pointers to what it consults.
    class AEOptimizer
    {
    public:
        virtual ~AEOptimizer()
        {
        }

        // Rewrites the statement's tree in place.
        virtual void Optimize(AEStatement* io_node) = 0;

    protected:
        AEOptimizer()
        {
        }

    private:
        AEOptimizer(const AEOptimizer&) = delete;
        AEOptimizer& operator=(const AEOptimizer&) = delete;
    };
}
}

#endif
