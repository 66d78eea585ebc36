/*
 * Runs an external scalar function as a node of the value tree. The constructor pairs each
 * argument with the metadata of the matching input; RetrieveData executes the function on these
 * pairs and then fetches its result. The open state is that of the argument list, to which Open,
 * Close and Reset are passed on.
 */
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETCustomFn.h"

#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETScalarUtils.h"
#include "Support/DataRequest.h"
#include "Support/Span.h"
#include "Support/SqlTypeMetadata.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const CUSTOM_FN_FILE = "Executor/ETree/Value/ScalarFunctions/ETCustomFn";
    }

    // The members give up, in reverse order of declaration, what a failed
    // construction made: the input values, the list, then the reference.
    ETCustomFn::ETCustomFn(SharedPtr<RURExtScalarFunction> in_scalarFn, AutoPtr<ETValueList> in_arguments) :
        m_scalarFn(in_scalarFn),
        m_arguments(in_arguments)
    {
        // A call without arguments may come without a list.
        if (m_arguments.IsNull())
        {
            m_arguments.Reset(new ETValueList());
        }
        // The loop below indexes inputs by argument position, so both counts have to agree before
        // it runs.
        ET_SCALAR_FN_ASSERT(m_arguments->GetChildCount() == in_scalarFn->GetInputMetadata().size(), "ETCustomFn",
                            CUSTOM_FN_FILE);
        const Span<const SqlTypeMetadata* const> inputs = m_scalarFn->GetInputMetadata();
        m_inputValues.reserve(inputs.size());
        for (vireo_uint32 i = 0; i < m_arguments->GetChildCount(); ++i)
        {
            m_inputValues.emplace_back(*inputs[i], m_arguments->GetItem(i), false);
        }
    }

    ETCustomFn::~ETCustomFn()
    {
        // The input values were built on items of the argument list, so they go before the list
        // does.
        m_inputValues.clear();
        m_arguments.Reset(nullptr);
        m_scalarFn = SharedPtr<RURExtScalarFunction>();
    }

    vireo_uint32 ETCustomFn::GetChildCount() const
    {
        return m_arguments->GetChildCount();
    }

    ETNode* ETCustomFn::GetChild(vireo_uint32 in_index)
    {
        return m_arguments->GetChild(in_index);
    }

    vireo_wstring ETCustomFn::GetLogString() const
    {
        vireo_wstring name;
        m_scalarFn->GetName(name);
        return vireo_wstring(L"ETCustomFn: ") + name;
    }

    void ETCustomFn::Open()
    {
        m_arguments->Open();
    }

    void ETCustomFn::Close()
    {
        m_arguments->Close();
    }

    // Open only when each argument is open; with no arguments the loop does not run and the answer
    // is true.
    bool ETCustomFn::IsOpen() const
    {
        const vireo_uint32 count = m_arguments->GetChildCount();
        for (vireo_uint32 i = 0; i < count; ++i)
        {
            if (!m_arguments->IsOpen(static_cast<vireo_int16>(i)))
            {
                return false;
            }
        }
        return true;
    }

    void ETCustomFn::Reset()
    {
        m_arguments->Reset();
    }

    bool ETCustomFn::RetrieveData(DataRequest& io_request)
    {
        // A long result is fetched in pieces at growing offsets. Only the request at offset 0
        // executes the function; later ones read on in the same result, so a fetch has to begin at
        // 0.
        if (0 == io_request.GetOffset())
        {
            m_scalarFn->Execute(m_inputValues);
        }
        return m_scalarFn->RetrieveData(io_request.GetSqlData(), io_request.GetOffset(), io_request.GetMaxSize());
    }
}
}
