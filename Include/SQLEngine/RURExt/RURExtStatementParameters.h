#ifndef VIREO_SQLENGINE_RUREXTSTATEMENTPARAMETERS_H
#define VIREO_SQLENGINE_RUREXTSTATEMENTPARAMETERS_H

#include <vector>

#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEParameter;

    // The dynamic parameters of one statement, as its builders register
    // them. The nodes belong to that statement's tree, so the lists are
    // moved, never copied, from the statement being built to its executor.
    class RURExtStatementParameters
    {
    public:
        RURExtStatementParameters() = default;
        RURExtStatementParameters(RURExtStatementParameters&&) = default;
        RURExtStatementParameters& operator=(RURExtStatementParameters&&) = default;

        // Every node joins the full list. A node that uses its default value
        // joins the default list; any other joins the non-default list unless
        // a node of its marker number is there already, so that the
        // non-default list holds one node per marker, in marker order,
        // whatever order the builders register them in (a subtree built
        // twice registers its markers twice). A null node fails the
        // assertion.
        void Add(AEParameter* in_parameter);

        // Forgets every node.
        void Clear();

        // Every parameter node, in registration order.
        const std::vector<AEParameter*>& GetParameters() const
        {
            return m_parameters;
        }

        // One node per marker the application binds: element n - 1 is
        // marker n.
        const std::vector<AEParameter*>& GetNonDefaultParameters() const
        {
            return m_nonDefaultParameters;
        }

        // The nodes that stand for a procedure parameter's default value.
        const std::vector<AEParameter*>& GetDefaultParameters() const
        {
            return m_defaultParameters;
        }

    private:
        RURExtStatementParameters(const RURExtStatementParameters&) = delete;
        RURExtStatementParameters& operator=(const RURExtStatementParameters&) = delete;

        std::vector<AEParameter*> m_parameters;
        std::vector<AEParameter*> m_nonDefaultParameters;
        // The marker numbers of m_nonDefaultParameters, in the same order.
        std::vector<vireo_uint16> m_nonDefaultNumbers;
        std::vector<AEParameter*> m_defaultParameters;
    };
}
}

#endif
