#include "SQLEngine/AETree/Statement/AECloneValidator.h"

#include "SQLEngine/AEBuilder/AEInvalidAetException.h"
#include "SQLEngine/AETree/Relational/AEDummyTable.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SELogicErrorException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

namespace
{
    const char* const CLONE_VALIDATOR_FILE = "AETree/Statement/AECloneValidator";
}

namespace Vireo
{
namespace SQLEngine
{
    AECloneValidator::AECloneValidator(bool in_failOnMissingClone) : m_failOnMissingClone(in_failOnMissingClone)
    {
    }

    AECloneValidator::~AECloneValidator()
    {
    }

    void AECloneValidator::Validate(AENode* io_node)
    {
        VIREO_ASSERT(io_node);
        io_node->AcceptVisitor(*this);
    }

    void AECloneValidator::CacheClone(AERelationalExpr* in_node)
    {
        VIREO_ASSERT(in_node);
        const AERelationalExpr* origin = in_node->GetOrigin();
        if (nullptr == origin)
        {
            SE_THROW_INVALID_ARG(CLONE_VALIDATOR_FILE);
        }
        VIREO_ASSERT(m_cloneMap.end() == m_cloneMap.find(origin));
        m_cloneMap[origin] = in_node;
    }

    AERelationalExpr* AECloneValidator::GetClone(const AERelationalExpr& in_original) const
    {
        const auto iter = m_cloneMap.find(&in_original);
        if (m_cloneMap.end() == iter)
        {
            return nullptr;
        }
        VIREO_ASSERT(iter->second && (iter->second->GetOrigin() == &in_original));
        return iter->second;
    }

    void AECloneValidator::ValidateChildren(AENode* in_node)
    {
        const vireo_uint32 count = in_node->GetChildCount();
        for (vireo_uint32 i = 0; i < count; ++i)
        {
            Validate(in_node->GetChild(i));
        }
    }

    void AECloneValidator::VisitColumn(AEColumn* in_node)
    {
        VIREO_ASSERT(in_node);
        AENamedRelationalExpr* target = in_node->GetNamedRelationalExpr();
        if (nullptr == target)
        {
            AE_THROW_INVALID_AET(CLONE_VALIDATOR_FILE);
        }
        AERelationalExpr* newRef = GetClone(*target);
        if (nullptr != newRef)
        {
            VIREO_ASSERT(newRef->IsNamed());
            in_node->SetNamedRelationalExpr(newRef->GetAsNamedRelationalExpr());
        }
        else if (m_failOnMissingClone)
        {
            SE_THROW_LOGIC_ERROR(CLONE_VALIDATOR_FILE);
        }
    }

    void AECloneValidator::VisitDummyTable(AEDummyTable* in_node)
    {
        VIREO_ASSERT(in_node);
    }

    void AECloneValidator::VisitQuery(AEQuery* in_node)
    {
        VIREO_ASSERT(in_node);
        Validate(in_node->GetOperand());
    }

    void AECloneValidator::VisitTable(AETable* in_node)
    {
        VIREO_ASSERT(in_node);
        CacheClone(in_node);
    }

    void AECloneValidator::VisitValueList(AEValueList* in_node)
    {
        VIREO_ASSERT(in_node);
        ValidateChildren(in_node);
    }
}
}
