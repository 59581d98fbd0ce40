// Melorak, the music-list tool: start-up, the one form and the message loop.
#include "musiclist/main_form.h"

int main()
{
    try {
        Application->Initialize();
        Application->Title = "Vantro Melorak";
        Application->CreateForm(Form1);
        Application->Run();
    } catch (const Exception& exception) {
        Application->ShowException(&exception);
    } catch (...) {
        // A failure without an exception object of the framework has no message to show.
        const Exception empty("");
        Application->ShowException(&empty);
    }
    Application->Shutdown();
    return 0;
}
