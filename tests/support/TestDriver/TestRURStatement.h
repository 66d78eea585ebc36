#ifndef VIREO_TESTS_TESTRURSTATEMENT_H
#define VIREO_TESTS_TESTRURSTATEMENT_H

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "RUR/RURStatement.h"
#include "support/TestDriver/TestDataEngine.h"
#include "Support/AttributeData.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace TestDriver
{
    // The statement of the test double: the base statement with
    // driver-defined properties a test declares, and data engines that
    // journal what they are asked.
    class TestRURStatement : public RUR::RURStatement
    {
    public:
        explicit TestRURStatement(RUR::IConnection* in_connection) :
            RUR::RURStatement(in_connection, true)
        {
        }

        Support::AutoPtr<RUR::IDataEngine> CreateDataEngine() override
        {
            return Support::AutoPtr<RUR::IDataEngine>(new TestDataEngine(m_journal, *GetParentConnection()));
        }

        // Declares a driver-defined property with its value.
        void DeclareCustomProperty(vireo_int32 in_key, Support::AttributeData* in_value)
        {
            m_customProperties[in_key].reset(in_value);
        }

        bool IsCustomProperty(vireo_int32 in_key) override
        {
            return m_customProperties.end() != m_customProperties.find(in_key);
        }

        Support::AttributeData* GetCustomProperty(vireo_int32 in_key) override
        {
            return IsCustomProperty(in_key) ? m_customProperties[in_key].get()
                                            : RUR::RURStatement::GetCustomProperty(in_key);
        }

        Support::AttributeType GetCustomPropertyType(vireo_int32 in_key) override
        {
            return GetCustomProperty(in_key)->GetType();
        }

        void SetCustomProperty(vireo_int32 in_key, Support::AttributeData* in_value) override
        {
            if (!IsCustomProperty(in_key))
            {
                RUR::RURStatement::SetCustomProperty(in_key, in_value);
                return;
            }
            m_customProperties[in_key].reset(in_value);
        }

        // Counted: SQLCancel reaches OnCancel from another thread.
        void OnCancel() override { ++m_onCancels; }
        void ClearCancel() override
        {
            ++m_clearedCancels;
            if (m_onClearCancel)
            {
                m_onClearCancel();
            }
        }

        void NotifyCursorNameChange(const Support::vireo_wstring& in_cursorName) override
        {
            m_cursorNames.push_back(in_cursorName.GetAsUTF8());
        }

        DataEngineJournal m_journal;
        std::atomic<int> m_onCancels{ 0 };
        std::atomic<int> m_clearedCancels{ 0 };
        // Runs in ClearCancel, which the section of a statement's call that
        // follows a cancel calls with the statement's lock held.
        std::function<void()> m_onClearCancel;
        // Every name the statement was told, in order.
        std::vector<std::string> m_cursorNames;

    private:
        std::map<vireo_int32, std::unique_ptr<Support::AttributeData>> m_customProperties;
    };
}
}

#endif
