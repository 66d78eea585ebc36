#include "support/TestSqlDataEngine/TestDeclaredProcedure.h"

#include <sql.h>

#include <cstring>

#include "RUR/RURResults.h"
#include "RUR/RURSimpleRowCountResult.h"
#include "SQLEngine/RURExt/RURExtParameterMetadata.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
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

    void TestDeclaredProcedure::ScriptResultSet(const std::vector<TestColumnSpec>& in_columns,
                                                std::function<std::vector<std::vector<TestCell>>(size_t)> in_rowsOfRun)
    {
        m_script = RESULT_SET_SCRIPT;
        m_columns = in_columns;
        m_rowsOfRun = std::move(in_rowsOfRun);
        // The call is built against a result of the script's shape.
        MakeResults(0);
        m_runTables.clear();
    }

    void TestDeclaredProcedure::ScriptRowCount(vireo_uint64 in_rowCount)
    {
        m_script = ROW_COUNT_SCRIPT;
        m_rowCount = in_rowCount;
        MakeResults(0);
    }

    void TestDeclaredProcedure::Execute(std::vector<SQLEngine::RURExtParameterValue>& io_parameters)
    {
        std::vector<std::string> texts;
        for (SQLEngine::RURExtParameterValue& parameter : io_parameters)
        {
            if (parameter.IsDefaultValue())
            {
                texts.push_back("default");
                continue;
            }
            SqlData* value = parameter.RetrieveData();
            if (value->IsNull())
            {
                texts.push_back("NULL");
            }
            else if (SQL_INTEGER == value->GetMetadata()->GetSqlType())
            {
                vireo_int32 number = 0;
                std::memcpy(&number, value->GetBuffer(), sizeof(number));
                texts.push_back(std::to_string(number));
            }
            else
            {
                texts.push_back(std::string(static_cast<const char*>(value->GetBuffer()), value->GetLength()));
            }
        }
        m_runs.push_back(texts);
        if (NO_SCRIPT != m_script)
        {
            MakeResults(m_runs.size() - 1);
        }
    }

    RUR::IResults* TestDeclaredProcedure::ProvideResults()
    {
        return m_results.empty() ? nullptr : m_results.back().get();
    }

    void TestDeclaredProcedure::MakeResults(size_t in_run)
    {
        std::unique_ptr<RUR::RURResults> results(new RUR::RURResults());
        if (RESULT_SET_SCRIPT == m_script)
        {
            // Unshared: the list owns it alone.
            AutoPtr<RUR::IResult> table(new TestRowTable("r", m_columns, m_rowsOfRun(in_run), false));
            m_runTables.push_back(static_cast<TestRowTable*>(table.Get()));
            results->AddResult(std::move(table), 0);
        }
        else
        {
            results->AddResult(AutoPtr<RUR::IResult>(new RUR::RURSimpleRowCountResult(m_rowCount, true)), 0);
        }
        m_results.push_back(std::move(results));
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
