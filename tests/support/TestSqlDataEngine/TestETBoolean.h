#ifndef VIREO_TESTS_TESTETBOOLEAN_H
#define VIREO_TESTS_TESTETBOOLEAN_H

#include <functional>
#include <string>
#include <vector>

#include "SQLEngine/Executor/ETree/Boolean/ETBooleanExpr.h"

namespace Vireo
{
namespace TestSqlEngine
{
    // A condition of the execution tree whose value a function of the
    // current rows gives: TRUE, FALSE or UNKNOWN. It counts what it is
    // asked. A visitor sees it through DefaultVisit; it reports the type of
    // a comparison, whose place it takes. As a scripted operand it can
    // throw from Open and write its name to a journal on Open, Close and
    // destruction.
    class TestETBoolean : public SQLEngine::ETBooleanExpr
    {
    public:
        typedef std::function<SQLEngine::ETBoolean()> Function;

        explicit TestETBoolean(const Function& in_function);

        ~TestETBoolean() override;

        void AcceptVisitor(SQLEngine::ETNodeVisitor* in_visitor) override;
        SQLEngine::ETNodeType GetNodeType() const override;
        vireo_uint32 GetChildCount() const override;
        // No children: std::logic_error.
        SQLEngine::ETNode* GetChild(vireo_uint32 in_index) override;
        // "TestETBoolean".
        Support::vireo_wstring GetLogString() const override;

        // Opens, or throws std::runtime_error("open refused") without
        // opening when m_throwOnOpen is set.
        void Open() override;
        void Close() override;
        bool IsOpen() const override;
        void Reset() override;

        // The function's answer; evaluating while closed is std::logic_error.
        SQLEngine::ETBoolean Evaluate() override;

        int m_opens = 0;
        int m_closes = 0;
        int m_resets = 0;
        int m_evaluations = 0;
        bool m_throwOnOpen = false;

        // When set: "<name> Open", "<name> Close" and "<name> deleted".
        std::vector<std::string>* m_journal = nullptr;
        std::string m_name;

    private:
        Function m_function;
        bool m_isOpen;
    };
}
}

#endif
