#ifndef VIREO_SQLENGINE_ETBOOLEANEXPR_H
#define VIREO_SQLENGINE_ETBOOLEANEXPR_H

#include "SQLEngine/Executor/ETree/ETBoolean.h"
#include "SQLEngine/Executor/ETree/ETExpr.h"

namespace Vireo
{
namespace SQLEngine
{
    // A condition over the current rows of the relations its column
    // references read. Opened without arguments; single owner (AutoPtr).
    class ETBooleanExpr : public ETExpr
    {
    public:
        ~ETBooleanExpr() override;

        virtual void Open() = 0;

        virtual ETBoolean Evaluate() = 0;

        // Does nothing.
        void Reset() override;

    protected:
        ETBooleanExpr();

    private:
        ETBooleanExpr(const ETBooleanExpr&) = delete;
        ETBooleanExpr& operator=(const ETBooleanExpr&) = delete;
    };
}
}

#endif
