#ifndef VIREO_TESTS_VOZORO_TQPARAMETERFAKES_H
#define VIREO_TESTS_VOZORO_TQPARAMETERFAKES_H

// Parameter sources and parameter sets of one execution, as the statement
// layer hands them to the Vozoro executor and its literal builder.

#include <memory>
#include <vector>

#include "RUR/IParameterSet.h"
#include "RUR/IParameterSetIter.h"
#include "RUR/IParameterSource.h"
#include "Support/SqlData.h"

namespace VozoroTestHelpers
{
    using namespace Vireo::Support;
    using namespace Vireo::RUR;

    // One parameter: its SQL type and its value in each parameter set (a
    // null pointer is NULL). It shows the value of the iterator's current set.
    class FakeSource : public IParameterSource
    {
    public:
        FakeSource(vireo_int16 in_sqlType, const size_t& in_currentSet)
            : m_sqlType(in_sqlType), m_currentSet(in_currentSet)
        {
        }

        SqlData* GetInputSqlData() override { return m_values.at(m_currentSet).get(); }
        bool IsNull() override { return nullptr == m_values.at(m_currentSet); }
        vireo_int16 GetSqlType() override { return m_sqlType; }
        bool IsPushedValue() override { return m_pushed; }

        SqlData* GetSqlDataForOutput() override { return nullptr; }
        bool IsInputDefaultValue() override { return false; }
        const void* GetInputData(vireo_uint32&) override { return nullptr; }
        void SetCustomField(vireo_int16, AutoPtr<AttributeData>) override {}
        vireo_int32 GetIntervalPrecision() override { return 0; }
        vireo_uint64 GetLength() override { return 0; }
        vireo_wstring GetName() override { return vireo_wstring(); }
        vireo_int32 GetNumPrecRadix() override { return 0; }
        vireo_uint64 GetOctetLength() override { return 0; }
        RURParameterType GetParameterType() override { return RUR_PARAM_INPUT; }
        vireo_int16 GetPrecision() override { return 0; }
        vireo_int16 GetScale() override { return 0; }
        EncodingType GetEncoding() override { return ENC_UTF8; }
        vireo_int16 GetDataSourceType() override { return m_sqlType; }
        RURNullable IsNullable() override { return RUR_NULLABLE; }
        bool IsUnsigned() override { return false; }
        vireo_uint16 GetParameterNumber() override { return m_number; }
        bool IsCaseSensitive() override { return false; }
        bool IsUnnamed() override { return true; }
        SqlTypeMetadata* GetMetadata() override { return nullptr; }
        AttributeData* GetCustomField(vireo_int16) override { return nullptr; }
        bool HasBindingChanged() override { return false; }
        void SetCaseSensitive(bool) override {}
        void SetIntervalPrecision(vireo_int32) override {}
        void SetLength(vireo_uint64) override {}
        void SetName(const vireo_wstring&) override {}
        void SetParameterType(RURParameterType) override {}
        void SetPrecision(vireo_int16) override {}
        void SetScale(vireo_int16) override {}
        void SetEncoding(EncodingType) override {}
        void SetNullable(RURNullable) override {}
        void SetSQLType(vireo_int16) override {}
        void SetUnnamed(bool) override {}
        void SetMetadata(AutoPtr<SqlTypeMetadata>) override {}
        void SetUnsigned(bool) override {}

        vireo_int16 m_sqlType;
        const size_t& m_currentSet;
        bool m_pushed = false;
        vireo_uint16 m_number = 0;
        std::vector<std::shared_ptr<SqlData>> m_values;
    };

    // The parameter sets of one execution, and its own set.
    class FakeSets : public IParameterSetIter, public IParameterSet
    {
    public:
        bool Next() override
        {
            if (m_next >= m_setCount)
            {
                return false;
            }
            m_current = m_next++;
            return true;
        }
        IParameterSet* GetParameterSet() override
        {
            ++m_setRequests;
            return this;
        }
        vireo_uint32 GetParameterSetIndex() override { return static_cast<vireo_uint32>(m_current + 1); }
        vireo_uint32 GetParameterSetCount() override { return static_cast<vireo_uint32>(m_setCount); }
        bool IsEmpty() override { return m_sources.empty(); }
        void GetParamSources(std::vector<IParameterSource*>& out_sources) override
        {
            ++m_sourceRequests;
            out_sources.clear();
            for (auto& source : m_sources)
            {
                out_sources.push_back(source.get());
            }
        }
        vireo_uint16 GetTotalNumParams() override { return static_cast<vireo_uint16>(m_sources.size()); }

        size_t m_setCount = 1;
        size_t m_next = 0;
        size_t m_current = 0;
        int m_setRequests = 0;
        int m_sourceRequests = 0;
        std::vector<std::unique_ptr<FakeSource>> m_sources;
    };
}

#endif
