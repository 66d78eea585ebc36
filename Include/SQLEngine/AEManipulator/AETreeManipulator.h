#ifndef VIREO_SQLENGINE_AETREEMANIPULATOR_H
#define VIREO_SQLENGINE_AETREEMANIPULATOR_H

namespace Vireo
{
namespace SQLEngine
{
    class AEQueryScope;
    class AERelationalExpr;

    // Rewrites of an algebraic tree in place; no instances, no state. Only
    // the rewrite the proxy columns need stands yet.
    class AETreeManipulator
    {
    public:
        // Binds every proxy column registered with in_scope to its
        // aggregation. A proxy of another scope or without a column number
        // fails the assertion.
        static void UpdateProxyColumns(AERelationalExpr& in_aggregation, AEQueryScope& in_scope);

    private:
        AETreeManipulator() = delete;
    };
}
}

#endif
