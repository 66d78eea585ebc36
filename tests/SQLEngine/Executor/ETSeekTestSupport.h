#ifndef VIREO_TESTS_ETSEEKTESTSUPPORT_H
#define VIREO_TESTS_ETSEEKTESTSUPPORT_H

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "SQLEngine/Executor/ETree/Value/ETSeekConditionDataSource.h"
#include "support/TestSqlDataEngine/TestETConstant.h"

namespace EngineTestHelpers
{

    // One pass of a scripted source: whether its value changed, its
    // conversion status and its value (NULL when m_isNull).
    struct ScgPass
    {
        bool m_changed;
        vireo_int32 m_status;
        bool m_isNull;
        vireo_int32 m_value;
    };

    inline ScgPass ScgExact(vireo_int32 in_value, bool in_changed = true)
    {
        return ScgPass{ in_changed, Vireo::SQLEngine::ET_SEEK_DATA_EXACT, false, in_value };
    }

    inline ScgPass ScgNull()
    {
        return ScgPass{ true, Vireo::SQLEngine::ET_SEEK_DATA_EXACT, true, 0 };
    }

    // A source whose value and status each pass scripts; the last pass
    // repeats. It counts its updates.
    class ScgScriptedSource : public Vireo::SQLEngine::ETSeekConditionDataSource
    {
    public:
        ScgScriptedSource(const Vireo::Support::SqlTypeMetadata& in_type, std::vector<ScgPass> in_passes) :
            Vireo::SQLEngine::ETSeekConditionDataSource(Vireo::Support::SharedPtr<Vireo::SQLEngine::ETValueExpr>(Vireo::TestSqlEngine::TestETConstant::Integer(0).Get()), in_type),
            m_passes(std::move(in_passes))
        {
        }

        bool UpdateData(Vireo::SQLEngine::ETSeekConditionDataConversionStatus& out_status) override
        {
            const ScgPass& pass = m_passes[std::min(m_updates, m_passes.size() - 1)];
            ++m_updates;
            m_status = static_cast<Vireo::SQLEngine::ETSeekConditionDataConversionStatus>(pass.m_status);
            m_held = pass.m_value;
            m_heldNull = pass.m_isNull;
            out_status = m_status;
            return pass.m_changed;
        }

        Vireo::SQLEngine::RURExtKeySegment GetData() const override
        {
            if ((Vireo::SQLEngine::ET_SEEK_DATA_BELOW_RANGE == m_status) || (Vireo::SQLEngine::ET_SEEK_DATA_ABOVE_RANGE == m_status))
            {
                throw std::logic_error("no value after status 1 or 2");
            }
            return m_heldNull ? Vireo::SQLEngine::RURExtKeySegment() : Vireo::SQLEngine::RURExtKeySegment(&m_held, sizeof(m_held));
        }

        std::vector<ScgPass> m_passes;
        size_t m_updates = 0;
        vireo_int32 m_held = 0;
        bool m_heldNull = false;
    };

}

#endif
