// A module's document class gets its commands attached when it makes its first document, once:
// while its command target stays registered, later documents attach nothing; a class that has
// no command handler is not asked.
#include "HostAppTestSupport.h"

#include "host/api/HostIds.h"
#include "host/api/ICustomDocClass.h"
#include "host/api/IHOXCommandTargetService.h"
#include "host/app/DocumentManager.h"
#include "host/framework/CommandTargetService.h"
#include "host/framework/HOXFrameWork.h"

namespace {

using Kymorex::DataDocument;
using Kymorex::DocumentManager;

// Registers two document classes, one that answers a query for IHOXCommandHandler and one that
// does not, and counts how often each is asked to attach its commands as a DocumentManager makes
// documents. AttachCommands registers the class under this id with the command target service and
// keeps the holder it gets; LetGoOfTarget releases the holder, which ends the registration.
// Targets gives the test the same service to look the registration up. The service and the class
// registry belong to the process-wide framework, so the test undoes its registrations before its
// local class objects go.
constexpr GUID kCommandClass = {0x1D2E3F40, 0x5162, 0x4738, {0x89, 0x9A, 0xAB, 0xBC, 0xCD, 0xDE, 0xEF, 0xF0}};

// The document part that CommandClass makes. It refuses every interface, even IUnknown, so its
// owner can do nothing with it but count references. It lives on the heap and deletes itself at
// the last release.
class NoPart final : public IUnknown {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++mReferences; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The count is copied first, because mReferences no longer exists once the object has
        // deleted itself.
        const ULONG left = --mReferences;
        if (left == 0)
            delete this;
        return left;
    }

private:
    ULONG mReferences = 1;
};

// Registers its handler with the framework's command targets as a module's class does, and
// keeps the holder until it is told to let go.
class CommandClass final : public ICustomDocClass, public IHOXCommandHandler {
public:
    explicit CommandClass(bool hasHandler) : mHasHandler(hasHandler) {}

    int attached = 0;
    // Starts at -1 so that the 0 checked later can only come from a call to AttachCommands.
    LONG_PTR argument = -1;
    // An owned reference while the class is registered as a command target, null otherwise.
    IUnknown* holder = nullptr;

    // Does nothing without a holder and clears the pointer after releasing it, so repeated calls
    // release just once. AttachCommands relies on this the first time, when there is no holder
    // yet.
    void LetGoOfTarget()
    {
        if (holder != nullptr)
            holder->Release();
        holder = nullptr;
    }

    // Hands out the command handler only if the object was made with one, which is the difference
    // the test is about. Each base has its own vtable pointer, so the cast must name the base that
    // is asked for. No reference is added, as this object does not count them.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (iid == IID_IUnknown || iid == IID_IHOXClassObject || iid == IID_ICustomDocClass)
            *object = static_cast<ICustomDocClass*>(this);
        else if (iid == IID_IHOXCommandHandler && mHasHandler)
            *object = static_cast<IHOXCommandHandler*>(this);
        else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        return S_OK;
    }
    // Fixed counts: the object lives on the test's stack, and no Release may delete it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    LONG STDMETHODCALLTYPE GetClassId() override { return 0x00780000; }
    const GUID* STDMETHODCALLTYPE GetCLSID() override { return &GUID_NULL; }
    HRESULT STDMETHODCALLTYPE GetName(BSTR* name) override { return GetTypeName(name); }
    HRESULT STDMETHODCALLTYPE IsClass(const GUID*) override { return S_FALSE; }
    HRESULT STDMETHODCALLTYPE GetTypeName(BSTR* name) override
    {
        *name = nullptr;
        return S_OK;
    }
    LONG STDMETHODCALLTYPE GetFlags() override { return 0; }
    // The new part's first reference passes to the caller, who has to release it.
    HRESULT STDMETHODCALLTYPE CreateDocument(LONG, IUnknown*, DWORD, IUnknown** document) override
    {
        *document = new NoPart;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Reserved10() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE AttachCommands(LONG_PTR value) override
    {
        ++attached;
        argument = value;
        // An earlier holder must go before RegisterTarget writes a new one over the pointer, or
        // its reference would be lost.
        LetGoOfTarget();
        IHOXCommandTargetService* targets = nullptr;
        EXPECT_EQ(Hox::HOXFrameWork::Instance().ClassRegistry().GetClassObject(
                      kServiceCommandTargets, IID_IHOXCommandTargetService, reinterpret_cast<void**>(&targets)),
                  S_OK);
        const HRESULT result = targets->RegisterTarget(kCommandClass, this, value, &holder);
        // The service is needed only for the call; the registration lasts as long as the holder.
        targets->Release();
        return result;
    }
    HRESULT STDMETHODCALLTYPE Reserved12() override { return S_OK; }
    void* STDMETHODCALLTYPE GetData() override { return nullptr; }
    HRESULT STDMETHODCALLTYPE RegisterCommandTarget(IHOXCommandHandler*, LONG_PTR) override { return S_OK; }

    HRESULT STDMETHODCALLTYPE OnCommand(DWORD) override { return S_FALSE; }
    HRESULT STDMETHODCALLTYPE QueryCommandState(DWORD, IUnknown*) override { return S_FALSE; }
    HRESULT STDMETHODCALLTYPE InvokeCommand(DWORD, DWORD, LONG_PTR, LONG_PTR) override { return S_FALSE; }

private:
    const bool mHasHandler;
};

// Returns the concrete service class, whose TargetFor the test uses to see who is registered under
// an id.
Hox::CommandTargetService& Targets()
{
    IHOXCommandTargetService* targets = nullptr;
    Hox::HOXFrameWork::Instance().ClassRegistry().GetClassObject(kServiceCommandTargets, IID_IHOXCommandTargetService,
                                                                 reinterpret_cast<void**>(&targets));
    targets->Release(); // the framework keeps its services for the whole process
    return *static_cast<Hox::CommandTargetService*>(targets);
}

TEST(DataFileDocumentClassCommands, AreAttachedAtTheClassesFirstDocumentAndOnlyOnce)
{
    auto manager = ComPtr<DocumentManager>::Adopt(DocumentManager::Create());
    Hox::HOXClassRegistry& registry = Hox::HOXFrameWork::Instance().ClassRegistry();
    CommandClass withCommands(true);
    CommandClass withoutHandler(false);
    ASSERT_EQ(registry.RegisterClassObject(&withCommands), S_OK);
    ASSERT_EQ(registry.RegisterClassObject(&withoutHandler), S_OK);
    EXPECT_EQ(withCommands.attached, 0) << "registered, with no document yet";

    std::vector<ComPtr<DataDocument>> files;
    for (const char16_t* title : {u"A", u"B"}) {
        DataDocument* file = nullptr;
        ASSERT_EQ(manager->New(title, &file), S_OK);
        files.push_back(ComPtr<DataDocument>::Adopt(file));
    }
    // Two documents were made, but the first one's registration was still in place for the second,
    // so the count stays at 1.
    EXPECT_EQ(withCommands.attached, 1);
    EXPECT_EQ(withCommands.argument, 0);
    // Compared as a handler pointer, since that base lies at another address than the object's
    // first base.
    EXPECT_EQ(Targets().TargetFor(kCommandClass), static_cast<IHOXCommandHandler*>(&withCommands));
    EXPECT_EQ(withoutHandler.attached, 0);

    // Once its registration has ended, the next document attaches the commands again.
    withCommands.LetGoOfTarget();
    EXPECT_EQ(Targets().TargetFor(kCommandClass), nullptr);
    DataDocument* file = nullptr;
    ASSERT_EQ(manager->New(u"C", &file), S_OK);
    files.push_back(ComPtr<DataDocument>::Adopt(file));
    EXPECT_EQ(withCommands.attached, 2);

    // The documents, the holder and the registry's class objects all go while both CommandClass
    // objects still exist. They were declared after manager and so are destroyed before it.
    files.clear();
    manager->CloseAll();
    withCommands.LetGoOfTarget();
    registry.ReleaseClassObjects();
}

} // namespace
