/*
 * Implements an aggregate function double that answers with values a test sets and logs the
 * argument types it is given. The constructor and later type changes share one path that builds
 * the output metadata. The two update methods log to separate lists, one of SQL type numbers and
 * one of text, and both return the same preset answer.
 */
#include "support/TestSqlDataEngine/TestAggregateFunction.h"

#include "support/TestSqlDataEngine/TestArgumentUpdates.h"

#include "Support/SingletonWrapperT.h"
#include "Support/SqlTypeMetadataFactory.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace TestSqlEngine
{
    TestAggregateFunction::TestAggregateFunction(const std::string& in_name, vireo_int16 in_outputType,
                                                 SQLEngine::SESetQuantifier in_setQuantifier) :
        m_name(in_name), m_setQuantifier(in_setQuantifier)
    {
        SetOutputType(in_outputType);
    }

    TestAggregateFunction::~TestAggregateFunction()
    {
    }

    void TestAggregateFunction::GetName(vireo_wstring& out_name)
    {
        out_name = vireo_wstring::CreateFromUTF8(m_name);
    }

    const SqlTypeMetadata* TestAggregateFunction::GetOutputMetadata()
    {
        // m_output keeps ownership; the caller borrows the pointer.
        return m_output.Get();
    }

    SQLEngine::SESetQuantifier TestAggregateFunction::GetSetQuantifier()
    {
        return m_setQuantifier;
    }

    bool TestAggregateFunction::UpdateMetadata(Span<const SqlTypeMetadata* const> in_argumentTypes, void*)
    {
        std::vector<vireo_int16> types;
        for (size_t i = 0; i < in_argumentTypes.size(); ++i)
        {
            // Each entry is dereferenced, so a null type is not accepted here, whereas
            // UpdateArgumentMetadata logs one as "null".
            types.push_back(in_argumentTypes.data()[i]->GetSqlType());
        }
        // Logged whatever the answer is; a call without arguments adds an empty entry, so the size
        // of m_updates counts the calls.
        m_updates.push_back(types);
        return m_updateAnswer;
    }

    void TestAggregateFunction::SetOutputType(vireo_int16 in_sqlType)
    {
        m_output.Reset(
            SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(in_sqlType, false,
                                                                                             ZUZ_BUFFER_OWNED));
    }

    bool TestAggregateFunction::UpdateArgumentMetadata(const SqlTypeMetadata* const* in_argumentTypes,
                                                       unsigned int in_count, bool in_isBuildTime)
    {
        m_argumentUpdates.push_back(DescribeArgumentUpdate(in_argumentTypes, in_count, in_isBuildTime));
        return m_updateAnswer;
    }
}
}
