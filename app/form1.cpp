/*
 * Binds the main window's events to TForm1's handlers and runs the program. CreateForm1 takes the
 * form through its load, create and handle steps, then makes it the main form. RunProgram keeps
 * the form in a local until the event loop returns.
 */
#include "app/form1.h"

namespace app {

TForm1::TForm1(ui::Application& application, platform::Services& services)
    : Form1Description(application), services_(services) {
  // The bound callables capture this, so they stay valid only while this form lives.
  auto bind = [this](void (TForm1::*handler)(Component&)) {
    return [this, handler](Component& sender) { (this->*handler)(sender); };
  };
  onCreate = bind(&TForm1::FormCreate);
  onShow = bind(&TForm1::FormShow);
  SpeedButton1.onClick = bind(&TForm1::SpeedButton1Click);
  SpeedButton2.onClick = bind(&TForm1::SpeedButton2Click);
  SpeedButton4.onClick = bind(&TForm1::SpeedButton4Click);
  ComboBox1.onChange = bind(&TForm1::ComboBox1Change);
  CheckBox1.onClick = bind(&TForm1::CheckBox1Click);
  Edit1.onChange = bind(&TForm1::Edit1Change);
  Label10.onClick = bind(&TForm1::Label10Click);
  CheckBox2.onClick = bind(&TForm1::CheckBox2Click);
  Timer1.onTimer = bind(&TForm1::Timer1Timer);
  Restaurar1.onClick = bind(&TForm1::Restaurar1Click);
  Minimizar1.onClick = bind(&TForm1::Minimizar1Click);
  Fechar1.onClick = bind(&TForm1::Fechar1Click);
  Timer2.onTimer = bind(&TForm1::Timer2Timer);
}

std::unique_ptr<TForm1> CreateForm1(ui::Application& application, platform::Services& services) {
  auto form = std::make_unique<TForm1>(application, services);
  form->loaded();
  form->create();
  form->createHandle();
  application.setMainForm(*form);
  return form;
}

int RunProgram(ui::Backend& backend, platform::Services& services, ui::ShowCommand command) {
  ui::Application application(backend);
  application.setTitle("Velmora");
  auto form = CreateForm1(application, services);
  application.run(command);
  // Returns 0 however the event loop ended.
  return 0;
}

}  // namespace app
