/*
 * Sorts a statement's parameters into lists as they arrive: one with all of them in order of
 * arrival, one with those that use their default value, and one with the rest ordered by number.
 * Clear empties all of them together.
 */
#include "SQLEngine/RURExt/RURExtStatementParameters.h"

#include <algorithm>

#include "SQLEngine/AETree/Value/AEParameter.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    void RURExtStatementParameters::Add(AEParameter* in_parameter)
    {
        VIREO_ASSERT(in_parameter);
        m_parameters.push_back(in_parameter);
        if (in_parameter->UseDefaultValue())
        {
            m_defaultParameters.push_back(in_parameter);
            return;
        }
        // The numbers are kept beside the nodes, so that no node listed
        // earlier (perhaps gone with a discarded subtree) is read.
        const vireo_uint16 number = in_parameter->GetIndex();
        const auto position = std::lower_bound(m_nonDefaultNumbers.begin(), m_nonDefaultNumbers.end(), number);
        if ((m_nonDefaultNumbers.end() != position) && (number == *position))
        {
            return;
        }
        // Taken as an offset before the first insert, because that insert invalidates position.
        // Numbers and nodes must grow at the same offset to stay parallel: adding 3, 1, 3 leaves
        // the numbers 1, 3 and the first node that came with 3.
        const auto offset = position - m_nonDefaultNumbers.begin();
        m_nonDefaultNumbers.insert(position, number);
        m_nonDefaultParameters.insert(m_nonDefaultParameters.begin() + offset, in_parameter);
    }

    void RURExtStatementParameters::Clear()
    {
        m_parameters.clear();
        m_nonDefaultParameters.clear();
        m_nonDefaultNumbers.clear();
        m_defaultParameters.clear();
    }
}
}
