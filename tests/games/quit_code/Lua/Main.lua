Engine.Application.Quit(3)
