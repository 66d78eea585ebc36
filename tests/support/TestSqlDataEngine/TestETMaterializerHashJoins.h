#ifndef VIREO_TESTS_TESTETMATERIALIZERHASHJOINS_H
#define VIREO_TESTS_TESTETMATERIALIZERHASHJOINS_H

#include <functional>

#include "Support/AutoPtr.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    class AERelationalExpr;
    class ETMaterializer;
    class ETRelationalExpr;
}

namespace TestSqlEngine
{
    // The test materializer's hybrid hash joins: while a Scope lives, a join
    // (inner, left, right or full) of two tables on one equality of an
    // INTEGER column of each becomes an ETConditionedJoin over a
    // HybridHashJoinAlgorithm hashed on the two columns, with no condition
    // of its own, over the two ETTable scans. It is funded as a query memory
    // limit of the Scope's blocks would fund it (its requirement, then the
    // blocks beyond 12); the scope refuses every Require. Without a Scope
    // Materialize gives null.
    struct TestETMaterializerHashJoins
    {
        class Scope
        {
        public:
            explicit Scope(vireo_uint64 in_blocks);
            ~Scope();

        private:
            Scope(const Scope&) = delete;
            Scope& operator=(const Scope&) = delete;

            vireo_uint64 m_savedBlocks;
        };

        typedef std::function<Support::AutoPtr<SQLEngine::ETRelationalExpr>(SQLEngine::AERelationalExpr&)>
            RelationStep;

        static Support::AutoPtr<SQLEngine::ETRelationalExpr> Materialize(SQLEngine::ETMaterializer& in_materializer,
                                                                         SQLEngine::AERelationalExpr& in_relation,
                                                                         const RelationStep& in_relationStep);
    };
}
}

#endif
