/*
 * Plays a native scalar expression whose result is a fixed INTEGER. Execute notes the parameter
 * texts and types of the run, then hands out a TestNativeIntegerValue that carries the result and
 * a reference to the frees counter of its maker. The metadata methods accept the wanted type and
 * fill in untyped parameters.
 */
#include "support/TestSqlDataEngine/TestNativeValue.h"

#include <cstring>

#include "SQLEngine/RURExt/RURExtNamedInputParameterValue.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "support/TestSqlDataEngine/TestValueSources.h"

using namespace Vireo::Support;

namespace
{
    // One computed INTEGER; its release by Free is counted.
    class TestNativeIntegerValue : public Vireo::SQLEngine::INativeValue
    {
    public:
        TestNativeIntegerValue(vireo_int32 in_value, int& io_frees) : m_value(in_value), m_frees(io_frees)
        {
        }

        void Free() override
        {
            // Counted before the base call, because the base may destroy this object. The counter
            // lives in the TestNativeValue, which must therefore outlive the values it handed out.
            ++m_frees;
            INativeValue::Free();
        }

        bool RetrieveData(DataRequest& io_request) override
        {
            SqlData* data = io_request.GetSqlData();
            data->SetNull(false);
            // Copies the four bytes of the integer without looking at the type of the request, so
            // its buffer must have room for an INTEGER.
            std::memcpy(data->GetBuffer(), &m_value, sizeof(m_value));
            return false;
        }

    private:
        vireo_int32 m_value;
        int& m_frees;
    };
}

namespace Vireo
{
namespace TestSqlEngine
{
    TestNativeValue::TestNativeValue() : m_frees(0), m_buildRefreshes(0), m_fillType(0), m_result(0)
    {
    }

    TestNativeValue::~TestNativeValue()
    {
    }

    void TestNativeValue::Record(const vireo_wstring& in_text, const std::vector<vireo_wstring>& in_names)
    {
        m_text = in_text.GetAsUTF8();
        m_names.clear();
        for (const vireo_wstring& name : in_names)
        {
            m_names.push_back(name.GetAsUTF8());
        }
    }

    AutoPtr<SQLEngine::INativeValue> TestNativeValue::Execute(
        std::vector<SQLEngine::RURExtNamedInputParameterValue>& io_parameters)
    {
        m_runs.push_back(BoundParameterTexts(io_parameters));
        std::vector<vireo_int16> types;
        for (SQLEngine::RURExtNamedInputParameterValue& parameter : io_parameters)
        {
            // The type as the value's holder carries it.
            types.push_back(parameter.RetrieveData()->GetMetadata()->GetSqlType());
        }
        m_runTypes.push_back(types);
        // The result is copied into the value here, so a later SetResult changes later runs and
        // not this one.
        return AutoPtr<SQLEngine::INativeValue>(new TestNativeIntegerValue(m_result, m_frees));
    }

    bool TestNativeValue::UpdateReturningMetadata(const SqlTypeMetadata& in_wanted,
                                                  AutoPtr<SqlTypeMetadata>& io_expected)
    {
        io_expected.Reset(in_wanted.Clone());
        return true;
    }

    void TestNativeValue::UpdateParameterMetadata(AutoVector<SqlTypeMetadata>& io_metadata, bool in_isBuildTime)
    {
        if (in_isBuildTime)
        {
            ++m_buildRefreshes;
        }
        // Tested after the build counter, so build-time refreshes are counted even when nothing is
        // to be filled in.
        if (0 == m_fillType)
        {
            return;
        }
        for (SqlTypeMetadata*& entry : io_metadata)
        {
            // Entries that already have a type keep it; just the null ones are replaced.
            if (nullptr == entry)
            {
                entry = SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(
                    m_fillType, false, ZUZ_BUFFER_OWNED);
            }
        }
    }
}
}
