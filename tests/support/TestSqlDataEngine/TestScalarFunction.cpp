/*
 * Plays a scalar function for tests: Execute settles the current row's value, and RetrieveData
 * then serves that value in pieces. The two share m_current and m_currentIsNull, so one Execute
 * can be followed by several RetrieveData calls with different offsets, and until the first
 * Execute the value is NULL. The metadata methods answer from types built at construction and log
 * what they were told for the test to inspect.
 */
#include "support/TestSqlDataEngine/TestScalarFunction.h"

#include "support/TestSqlDataEngine/TestArgumentUpdates.h"

#include "SQLEngine/Executor/ETree/SatisfyWith.h"
#include "Support/DataRequest.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadataFactory.h"

using namespace Vireo::Support;

namespace
{
    SqlTypeMetadata* NewScalarFunctionType(vireo_int16 in_sqlType)
    {
        return SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(in_sqlType, false,
                                                                                                 ZUZ_BUFFER_OWNED);
    }
}

namespace Vireo
{
namespace TestSqlEngine
{
    TestScalarFunction::TestScalarFunction(const std::string& in_name, const std::vector<vireo_int16>& in_inputTypes,
                                           vireo_int16 in_outputType) :
        m_name(in_name)
    {
        for (vireo_int16 type : in_inputTypes)
        {
            m_inputs.push_back(NewScalarFunctionType(type));
        }
        SetOutputType(in_outputType);
    }

    TestScalarFunction::~TestScalarFunction()
    {
        if (nullptr != m_destructions)
        {
            // The counter belongs to the test and is written here, so it must still exist when the
            // function is destroyed.
            ++*m_destructions;
        }
    }

    void TestScalarFunction::Execute(std::vector<SQLEngine::RURExtInputParameterValue>& io_inputs)
    {
        ++m_executions;
        if (m_compute)
        {
            // m_current still holds the previous row's bytes when it is passed in, so a function
            // that appends instead of assigning adds to them. A false return means NULL, whatever
            // bytes were left there.
            m_currentIsNull = !m_compute(io_inputs, m_current);
            return;
        }
        m_current = m_value;
        m_currentIsNull = m_valueIsNull;
    }

    bool TestScalarFunction::RetrieveData(SqlData* io_data, vireo_int32 in_offset, vireo_int32 in_maxSize)
    {
        ++m_retrievals;
        DataRequest request(*io_data);
        request.SetOffset(in_offset);
        request.SetMaxSize(in_maxSize);
        // NULL is signalled by a null data pointer, which keeps it distinct from an empty string,
        // whose pointer is not null and whose size is 0.
        return SQLEngine::SatisfyWith(request, m_currentIsNull ? nullptr : m_current.data(),
                                      static_cast<vireo_uint32>(m_current.size()));
    }

    void TestScalarFunction::GetName(vireo_wstring& out_name)
    {
        out_name = vireo_wstring::CreateFromUTF8(m_name);
    }

    Span<const SqlTypeMetadata* const> TestScalarFunction::GetInputMetadata()
    {
        return Span<const SqlTypeMetadata* const>(m_inputs.data(), m_inputs.size());
    }

    const SqlTypeMetadata* TestScalarFunction::GetOutputMetadata()
    {
        return m_output.Get();
    }

    bool TestScalarFunction::UpdateMetadata(Span<const SqlTypeMetadata* const> in_argumentTypes, void* in_reserved)
    {
        std::vector<vireo_int16> types;
        for (size_t i = 0; i < in_argumentTypes.size(); ++i)
        {
            types.push_back(in_argumentTypes.data()[i]->GetSqlType());
        }
        m_updates.push_back(types);
        // Once a non-null argument has been seen this stays false, however many null ones follow.
        m_reservedAlwaysNull = m_reservedAlwaysNull && (nullptr == in_reserved);
        return m_updateAnswer;
    }

    void TestScalarFunction::SetOutputType(vireo_int16 in_sqlType)
    {
        // The metadata object is replaced, not edited, so a pointer obtained earlier from
        // GetOutputMetadata does not follow the change.
        m_output.Reset(NewScalarFunctionType(in_sqlType));
    }

    void TestScalarFunction::UpdateArgumentMetadata(const SqlTypeMetadata* const* in_argumentTypes, unsigned int in_count,
                                                    bool in_isBuildTime)
    {
        m_argumentUpdates.push_back(DescribeArgumentUpdate(in_argumentTypes, in_count, in_isBuildTime));
    }
}
}
