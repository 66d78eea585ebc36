/*
 * Gives tests a seek condition source that follows a script instead of evaluating an expression.
 * Each UpdateData call takes one ScgPass and turns it into a conversion status, a key segment and
 * a changed flag. ScgExact and ScgNull build converted passes; a pass with another status is
 * filled in by hand.
 */
#ifndef VIREO_TESTS_ETSEEKTESTSUPPORT_H
#define VIREO_TESTS_ETSEEKTESTSUPPORT_H

#include <algorithm>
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
        return ScgPass{ in_changed, Vireo::SQLEngine::ET_SEEK_DATA_CONVERTED, false, in_value };
    }

    inline ScgPass ScgNull()
    {
        return ScgPass{ true, Vireo::SQLEngine::ET_SEEK_DATA_CONVERTED, true, 0 };
    }

    // A source whose value and status each pass scripts; the last pass
    // repeats. It counts its updates.
    class ScgScriptedSource : public Vireo::SQLEngine::ETSeekConditionDataSource
    {
    public:
        ScgScriptedSource(const Vireo::Support::SqlTypeMetadata& in_type, std::vector<ScgPass> in_passes) :
            Vireo::SQLEngine::ETSeekConditionDataSource(Vireo::Support::SharedPtr<Vireo::SQLEngine::ETValueExpr>(Vireo::TestSqlEngine::TestETConstant::Integer(0).Get()), in_type, false),
            m_passes(std::move(in_passes))
        {
        }

        bool UpdateData(Vireo::SQLEngine::ETSeekConditionDataConversionStatus& out_status) override
        {
            // The index stops at the last entry: with two passes the calls use 0, 1, 1, 1. The
            // script must hold at least one pass, because size() - 1 wraps on an empty vector.
            const ScgPass& pass = m_passes[std::min(m_updates, m_passes.size() - 1)];
            ++m_updates;
            m_conversionStatus = static_cast<Vireo::SQLEngine::ETSeekConditionDataConversionStatus>(pass.m_status);
            // Kept in a member so that the address given to the key segment outlives this call. It
            // is written even when the pass reports no change.
            m_held = pass.m_value;
            m_keySegment = pass.m_isNull ? Vireo::SQLEngine::RURExtKeySegment() : Vireo::SQLEngine::RURExtKeySegment(&m_held, sizeof(m_held));
            out_status = m_conversionStatus;
            return pass.m_changed;
        }

        std::vector<ScgPass> m_passes;
        size_t m_updates = 0;
        vireo_int32 m_held = 0;
    };

}

#endif
