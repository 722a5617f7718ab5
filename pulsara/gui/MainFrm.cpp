// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/MainFrm.h"

#include "core/PulsaraDoc.h"
#include "gui/DocTemplate.h"
#include "gui/ExportCommands.h"
#include "gui/Help.h"
#include "gui/MainFrameSetup.h"
#include "gui/HelpWindow.h"
#include "gui/PulsaraArt.h"
#include "gui/Resource.h"

#include <QCloseEvent>

// Entries are given in the order id, menu text, prompt, shortcut, picture. In the menu text, the
// part after '\t' is the label Qt menus show beside the item. The prompt string joins two texts
// with '\n'.
QList<CommandInfo> CMainFrame::Commands()
{
    // An empty key sequence: each entry given it gets no shortcut of its own.
    const QKeySequence none;
    // Looks up the toolbar picture by command id; entries that pass an empty icon ({}) have none.
    // The fifteen ids that get a picture here are exactly the fifteen buttons ToolBarButtons
    // lists.
    auto icon = [](int id) { return PulsaraArt::toolbarIcon(id); };
    // The framework's commands keep the framework's own prompts; the program's own carry the
    // prompts and tips of its string table, blanks and spelling included.
    return {
        {Cmd::FileNew, QStringLiteral("&New\tCtrl+N"),
         QStringLiteral("Create a new document\nNew"), QKeySequence(Qt::CTRL | Qt::Key_N),
         icon(Cmd::FileNew)},
        {Cmd::FileOpenWithoutProject, QStringLiteral("&Open...\tCtrl+O"),
         QStringLiteral("Open an existing document\nOpen"), none, {}},
        {Cmd::FileOpen, QStringLiteral("&Open Composite File\tCtrl+O"),
         QStringLiteral("Open a composite document\nOpen a composite document"),
         QKeySequence(Qt::CTRL | Qt::Key_O), icon(Cmd::FileOpen)},
        {Cmd::OpenFgm, QStringLiteral("Open FGM File"), QStringLiteral("Open FGM File\nOpen FGM File"),
         none, icon(Cmd::OpenFgm)},
        {Cmd::FileClose, QStringLiteral("&Close"), QStringLiteral("Close the active document\nClose"),
         none, {}},
        {Cmd::FileSave, QStringLiteral("&Save bitmap\tCtrl+S"),
         QStringLiteral("Save the active document\nSave"), QKeySequence(Qt::CTRL | Qt::Key_S),
         icon(Cmd::FileSave)},
        {ExportCmd::SavePicture, QStringLiteral("Save picture..."),
         QStringLiteral("Save the plot as a PNG picture\nSave picture"), none, {}},
        {ExportCmd::ExportData, QStringLiteral("Export data..."),
         QStringLiteral("Export the time history as CSV\nExport data"), none, {}},
        {Cmd::FilePrint, QStringLiteral("&Print...\tCtrl+P"),
         QStringLiteral("Print the active document\nPrint"), QKeySequence(Qt::CTRL | Qt::Key_P),
         icon(Cmd::FilePrint)},
        {Cmd::FilePrintPreview, QStringLiteral("Print Pre&view"),
         QStringLiteral("Display full pages\nPrint Preview"), none, {}},
        {Cmd::FilePrintSetup, QStringLiteral("P&rint Setup..."),
         QStringLiteral("Change the printer and printing options\nPrint Setup"), none, {}},
        {Cmd::AppExit, QStringLiteral("E&xit"),
         QStringLiteral("Quit the application; prompts to save documents\nExit"), none, {}},
        {Cmd::ViewToolbar, QStringLiteral("&Toolbar"),
         QStringLiteral("Show or hide the toolbar\nToggle ToolBar"), none, {}},
        {Cmd::ViewStatusBar, QStringLiteral("&Status Bar"),
         QStringLiteral("Show or hide the status bar\nToggle StatusBar"), none, {}},
        {Cmd::WindowNew, QStringLiteral("&New Window"),
         QStringLiteral("Open another window for the active document\nNew Window"), none, {}},
        {Cmd::WindowCascade, QStringLiteral("&Cascade"),
         QStringLiteral("Arrange windows so they overlap\nCascade Windows"), none, {}},
        {Cmd::WindowTileHorz, QStringLiteral("&Tile"),
         QStringLiteral("Arrange windows as non-overlapping tiles\nTile Windows"), none, {}},
        {Cmd::WindowArrange, QStringLiteral("&Arrange Icons"),
         QStringLiteral("Arrange icons at the bottom of the window\nArrange Icons"), none, {}},
        {Cmd::MaterialSelected, QStringLiteral("Material selected"),
         QStringLiteral("Selecting Materail\nSelecting Materail"), none,
         icon(Cmd::MaterialSelected)},
        {Cmd::LayerPara, QStringLiteral("LayerPara"),
         QStringLiteral("Input the number of layers\nInput the number of layers"), none,
         icon(Cmd::LayerPara)},
        {Cmd::InputComposite, QStringLiteral("Input composite parameters"),
         QStringLiteral("Input all parameters for composite\nInput all parameters for composite"),
         none, icon(Cmd::InputComposite)},
        {Cmd::InputFgm, QStringLiteral("Input FGM parameters"),
         QStringLiteral("Input all parameters for FGM\nInput all parameters for FGM"), none,
         icon(Cmd::InputFgm)},
        {Cmd::ExecuteComposite, QStringLiteral("Execute composite"),
         QStringLiteral("Computing composite\nComputing composite"), none,
         icon(Cmd::ExecuteComposite)},
        {Cmd::ExecuteFgm, QStringLiteral("Execute FGM"), QStringLiteral("Computing FGM\nComputing FGM"),
         none, icon(Cmd::ExecuteFgm)},
        {Cmd::DisplayCurrentComU, QStringLiteral("Display curve(T- U)"),
         QStringLiteral("Display curve(T- U)\nDisplay curve(T- U)"), none, {}},
        {Cmd::DisplayCurrentComV, QStringLiteral("Display curve(T- V)"),
         QStringLiteral("Display curve (V-T) \nDisplay curve (V-T) "), none, {}},
        {Cmd::DisplayCurrentComW, QStringLiteral("Display curve(T- W)"),
         QStringLiteral("Display curve(T- W)\nDisplay curve(T- W)"), none, {}},
        {Cmd::DisplayExistingComU, QStringLiteral("Display curve(T- U)"),
         QStringLiteral("Display existing curve(T- U)\nDisplay existing curve(T- U)"), none, {}},
        {Cmd::DisplayExistingComV, QStringLiteral("Display curve(T- V)"),
         QStringLiteral("Display existing curve(T- V)\nDisplay existing curve(T- V)"), none, {}},
        {Cmd::DisplayExistingComW, QStringLiteral("Display curve(T- W)"),
         QStringLiteral("Display existing curve(T- W)\nDisplay existing curve(T- W)"), none, {}},
        {Cmd::DisplayCurrentFgmU, QStringLiteral("Display curve(T- U)"),
         QStringLiteral("Display curve(T- U)\nDisplay curve(T- U)"), none, {}},
        {Cmd::DisplayCurrentFgmV, QStringLiteral("Display curve(T- V)"),
         QStringLiteral("Display curve(T- V)\nDisplay curve(T- V)"), none, {}},
        {Cmd::DisplayCurrentFgmW, QStringLiteral("Display curve(T- W)"),
         QStringLiteral("Display curve(T- W)\nDisplay curve(T- W)"), none, {}},
        {Cmd::DisplayExistingFgmU, QStringLiteral("Display curve(T- U)"),
         QStringLiteral("Display existing curve(T- U)\nDisplay existing curve(T- U)"), none, {}},
        {Cmd::DisplayExistingFgmV, QStringLiteral("Display curve(T- V)"),
         QStringLiteral("Display existing curve(T- V)\nDisplay existing curve(T- V)"), none, {}},
        {Cmd::DisplayExistingFgmW, QStringLiteral("Display curve(T- W)"),
         QStringLiteral("Display existing curve(T- W)\nDisplay existing curve(T- W)"), none, {}},
        {Cmd::BackgroundColor, QStringLiteral("Background Color"),
         QStringLiteral("Background Color\nBackground Color"), none, icon(Cmd::BackgroundColor)},
        {Cmd::CurveColor, QStringLiteral("Select curve color"),
         QStringLiteral("Select curve color\nSelect curve color"), none, icon(Cmd::CurveColor)},
        {Cmd::LineStyle, QStringLiteral("Line style"), QStringLiteral("Line style\nLine style"), none,
         icon(Cmd::LineStyle)},
        {Cmd::Overview, QStringLiteral("Overview"), QStringLiteral("Overview \nOverview "), none,
         icon(Cmd::Overview)},
        {Cmd::ZoomIn, QStringLiteral("Zoom in"),
         QStringLiteral("Zoom in: then drag a rectangle on the plot around the part to see; "
                        "Overview shows the whole curve again\nZoom in"),
         none, {}},
        {Cmd::DrawContinuously, QStringLiteral("Drawing curve continuously"),
         QStringLiteral("Show the current composite U, V and W curves in turn\nDrawing curve "
                        "continuously"),
         none, {}},
        {Cmd::AppAbout, QStringLiteral("&About Impulsa..."),
         QStringLiteral("Display program information, version number and copyright\nAbout"), none,
         {}},
        {Cmd::HelpTopics, QStringLiteral("&Help Topics"),
         QStringLiteral("List Help topics\nHelp Topics"), none, {}},
    };
}

// The bar used while no project window is open. File opens through FileOpenWithoutProject rather
// than FileOpen and keeps the recent-file list between Print Setup and Exit.
MenuLayout CMainFrame::MainMenu()
{
    using E = MenuEntry;
    // File, View and Help are the bar's only three submenus; Help is built the same way as in
    // ProjectMenu.
    return {
        E::submenu(QStringLiteral("&File"),
                   {E::command(Cmd::FileNew), E::command(Cmd::FileOpenWithoutProject),
                    E::separator(), E::command(Cmd::FilePrintSetup), E::separator(),
                    E::recentFiles(), E::separator(), E::command(Cmd::AppExit)}),
        E::submenu(QStringLiteral("&View"),
                   {E::command(Cmd::ViewToolbar), E::command(Cmd::ViewStatusBar)}),
        E::submenu(QStringLiteral("&Help"),
                   {E::command(Cmd::HelpTopics), E::separator(), E::command(Cmd::AppAbout)}),
    };
}

// The bar used while a project window is open. File gains the composite and FGM open, close, save,
// export and print commands around the same recent-file list, and View gains ZoomIn, Overview and
// DrawContinuously. Window, Pre-processing, Computing and Display come between View and Help.
MenuLayout CMainFrame::ProjectMenu()
{
    using E = MenuEntry;
    // Builds the U, V, W leaf list of one Current or Existing submenu. Called four times, it gives
    // Display > Composite or FGM > Current or Existing > three commands. The leaf menu texts
    // repeat across the four ("Display curve(T- U)" and so on), so only the submenu path and the
    // prompt tell them apart.
    auto display = [](int u, int v, int w) {
        return QList<MenuEntry>{E::command(u), E::command(v), E::command(w)};
    };
    // Submenus appear left to right in the order listed; Help stays last as in MainMenu.
    return {
        E::submenu(QStringLiteral("&File"),
                   {E::command(Cmd::FileNew), E::command(Cmd::FileOpen), E::command(Cmd::OpenFgm),
                    E::command(Cmd::FileClose), E::command(Cmd::FileSave),
                    E::command(ExportCmd::SavePicture), E::command(ExportCmd::ExportData),
                    E::separator(), E::command(Cmd::FilePrint), E::command(Cmd::FilePrintPreview),
                    E::command(Cmd::FilePrintSetup), E::separator(), E::recentFiles(),
                    E::separator(), E::command(Cmd::AppExit)}),
        E::submenu(QStringLiteral("&View"),
                   {E::command(Cmd::ViewToolbar), E::command(Cmd::ViewStatusBar), E::separator(),
                    E::command(Cmd::ZoomIn), E::command(Cmd::Overview),
                    E::command(Cmd::DrawContinuously)}),
        E::submenu(QStringLiteral("&Window"),
                   {E::command(Cmd::WindowNew), E::command(Cmd::WindowCascade),
                    E::command(Cmd::WindowTileHorz), E::command(Cmd::WindowArrange),
                    E::windowList()}),
        E::submenu(QStringLiteral("Pre-processing"),
                   {E::command(Cmd::MaterialSelected), E::command(Cmd::LayerPara),
                    E::command(Cmd::InputComposite), E::command(Cmd::InputFgm)}),
        E::submenu(QStringLiteral("Computing"),
                   {E::command(Cmd::ExecuteComposite), E::command(Cmd::ExecuteFgm)}),
        E::submenu(
            QStringLiteral("Display"),
            {E::submenu(QStringLiteral("Composite"),
                        {E::submenu(QStringLiteral("Current"),
                                    display(Cmd::DisplayCurrentComU, Cmd::DisplayCurrentComV,
                                            Cmd::DisplayCurrentComW)),
                         E::submenu(QStringLiteral("Existing"),
                                    display(Cmd::DisplayExistingComU, Cmd::DisplayExistingComV,
                                            Cmd::DisplayExistingComW))}),
             E::submenu(QStringLiteral("FGM"),
                        {E::submenu(QStringLiteral("Current"),
                                    display(Cmd::DisplayCurrentFgmU, Cmd::DisplayCurrentFgmV,
                                            Cmd::DisplayCurrentFgmW)),
                         E::submenu(QStringLiteral("Existing"),
                                    display(Cmd::DisplayExistingFgmU, Cmd::DisplayExistingFgmV,
                                            Cmd::DisplayExistingFgmW))})}),
        E::submenu(QStringLiteral("&Help"),
                   {E::command(Cmd::HelpTopics), E::separator(), E::command(Cmd::AppAbout)}),
    };
}

QList<int> CMainFrame::ToolBarButtons()
{
    // 21 slots: 15 buttons split by six separators into seven groups. The groups are files, print,
    // material set-up, composite input and run, FGM input and run, plot colours and line style,
    // and Overview. Each button's picture is the icon(...) given for the same id in Commands.
    return {Cmd::FileNew,          Cmd::FileOpen,  Cmd::OpenFgm,         Cmd::FileSave,
            0,                     Cmd::FilePrint, 0,                    Cmd::MaterialSelected,
            Cmd::LayerPara,        0,              Cmd::InputComposite,  Cmd::ExecuteComposite,
            0,                     Cmd::InputFgm,  Cmd::ExecuteFgm,      0,
            Cmd::BackgroundColor,  Cmd::CurveColor, Cmd::LineStyle,      0,
            Cmd::Overview};
}

// The constructor fills one MainFrameSetup and hands it to setUpMainFrame; it builds no widgets of
// its own.
CMainFrame::CMainFrame(DocTemplate* docTemplate, CommandTarget* application, QWidget* parent)
    : MdiMainFrame(parent)
{
    // Made before the setup so that setup.exportCommands can take its raw pointer. The unique_ptr
    // member keeps the object for as long as the frame exists.
    m_pExportCommands = std::make_unique<ExportCommands>(this);
    MainFrameSetup setup;
    setup.title = QStringLiteral("Impulsa");
    // The window icon comes from PulsaraArt, not from the toolbar pictures.
    setup.icon = QIcon(PulsaraArt::programIcon());
    setup.docTemplate = docTemplate;
    setup.application = application;
    setup.exportCommands = m_pExportCommands.get();
    // The four static lists are built afresh for this call; they read no frame state.
    setup.commands = Commands();
    setup.mainMenu = MainMenu();
    setup.projectMenu = ProjectMenu();
    setup.toolBarButtons = ToolBarButtons();
    // Everything the frame needs is passed in this one call; fields of setup left unset keep
    // MainFrameSetup's defaults.
    setUpMainFrame(*this, setup);
}

// Defined here, where ExportCommands.h is included, because destroying the
// std::unique_ptr<ExportCommands> member needs the complete type, which the header only
// forward-declares.
CMainFrame::~CMainFrame() = default;

CPulsaraDoc* CMainFrame::GetActiveDocument() const
{
    // activeDocument() gives null when no project window is active.
    MdiDocument* document = activeDocument();
    // qobject_cast gives null when the window's document is not a CPulsaraDoc, so both cases end
    // in null.
    return document ? qobject_cast<CPulsaraDoc*>(document->document()) : nullptr;
}

bool CMainFrame::OnCmdMsg(int id, CommandUI* ui)
{
    // Help Topics is answered here, before the framework sees it.
    if (id == Cmd::HelpTopics) {
        // A null ui means the command is to run; a non-null ui only asks about the command and is
        // left unchanged.
        if (!ui)
            OnHelpFinder();
        // True in both cases, so the base class never handles Help Topics.
        return true;
    }
    // Every other id goes to the framework's routing unchanged.
    return MdiMainFrame::OnCmdMsg(id, ui);
}

// Reached from the menu through OnCmdMsg and also callable directly.
void CMainFrame::OnHelpFinder()
{
    // Opens the help at its contents page.
    showHelp(HelpContext::Contents);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // The help window is closed before the framework's own close handling, so it is gone whatever
    // that handling then decides about the frame.
    HelpWindow::closeInstance();
    // The framework decides whether the close goes ahead.
    MdiMainFrame::closeEvent(event);
}
