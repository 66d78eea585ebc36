#ifndef VIREO_SQLENGINE_ETEXPR_H
#define VIREO_SQLENGINE_ETEXPR_H

#include "SQLEngine/Executor/ETree/ETNode.h"

namespace Vireo
{
namespace SQLEngine
{
    // An expression: opened before it is evaluated, closed afterwards. How it
    // opens (with a context, without) is the kind's own.
    class ETExpr : public ETNode
    {
    public:
        ~ETExpr() override;

        virtual void Close() = 0;

        virtual bool IsOpen() const = 0;

        // Makes an open expression ready to be evaluated again.
        virtual void Reset() = 0;

    protected:
        ETExpr();
    };
}
}

#endif
