#include "support/TestSqlDataEngine/TestScalarFunction.h"

#include "support/TestSqlDataEngine/TestArgumentUpdates.h"

#include "Support/SingletonWrapperT.h"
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
        m_reservedAlwaysNull = m_reservedAlwaysNull && (nullptr == in_reserved);
        return m_updateAnswer;
    }

    void TestScalarFunction::SetOutputType(vireo_int16 in_sqlType)
    {
        m_output.Reset(NewScalarFunctionType(in_sqlType));
    }

    void TestScalarFunction::UpdateArgumentMetadata(const SqlTypeMetadata* const* in_argumentTypes, unsigned int in_count,
                                                    bool in_isBuildTime)
    {
        m_argumentUpdates.push_back(DescribeArgumentUpdate(in_argumentTypes, in_count, in_isBuildTime));
    }
}
}
