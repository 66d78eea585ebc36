#include "support/TestSqlDataEngine/TestDeclaredProcedure.h"

#include "SQLEngine/RURExt/RURExtParameterMetadata.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlTypeMetadataFactory.h"

using namespace Vireo::Support;

namespace
{
    Vireo::SQLEngine::RURExtParameterMetadata* NewDeclaredParameter(Vireo::RUR::RURParameterType in_direction,
                                                                     size_t in_number, vireo_int16 in_sqlType,
                                                                     bool in_hasDefault)
    {
        return new Vireo::SQLEngine::RURExtParameterMetadata(
            in_direction, static_cast<vireo_uint16>(in_number), in_hasDefault,
            AutoPtr<SqlTypeMetadata>(SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(
                in_sqlType, false, ZUZ_BUFFER_OWNED)));
    }
}

namespace Vireo
{
namespace TestSqlEngine
{
    TestDeclaredProcedure::TestDeclaredProcedure(const std::string& in_name) :
        RURExtProcedure(vireo_wstring(), vireo_wstring(), vireo_wstring::CreateFromUTF8(in_name))
    {
    }

    TestDeclaredProcedure::~TestDeclaredProcedure()
    {
        Clear();
    }

    void TestDeclaredProcedure::Declare(const std::vector<TestDeclaredParameter>& in_parameters,
                                        vireo_int16 in_returnType)
    {
        Clear();
        if (0 != in_returnType)
        {
            m_parameters.push_back(NewDeclaredParameter(RUR::RUR_PARAM_RETURN_VALUE, 0, in_returnType, false));
        }
        for (const TestDeclaredParameter& declared : in_parameters)
        {
            SQLEngine::RURExtParameterMetadata* parameter = NewDeclaredParameter(
                declared.m_direction, m_parameters.size(), declared.m_sqlType, declared.m_hasDefault);
            m_parameters.push_back(parameter);
            if (!declared.m_name.empty())
            {
                parameter->SetName(vireo_wstring::CreateFromUTF8(declared.m_name));
            }
            parameter->SetCaseSensitive(declared.m_caseSensitive);
        }
    }

    const std::vector<SQLEngine::RURExtParameterMetadata*>* TestDeclaredProcedure::GetParameters()
    {
        return &m_parameters;
    }

    void TestDeclaredProcedure::Clear()
    {
        for (SQLEngine::RURExtParameterMetadata* parameter : m_parameters)
        {
            delete parameter;
        }
        m_parameters.clear();
    }
}
}
